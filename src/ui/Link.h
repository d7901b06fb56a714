#pragma once

#include "platform/Component.h"
#include "platform/InputField.h"

#include <string>

// Opens the address in its field: through the host's opener on the desktop, through the page in a browser.
class Link : public Component {
public:
    Ref<InputField> Field;  // scene

    // False when there is no address or the host could not hand it over.
    bool OpenLink();
    // The script a web host runs to open the address in a new window.
    std::string OpenLinkJS() const;

    // The text as a double-quoted script string literal.
    static std::string JsStringLiteral(const std::string& text);

private:
    std::string Address() const;
};
