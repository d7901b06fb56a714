#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Widget.h"

class Text;

// Fills in the texts of labels that carry a key and keeps them current. The engine knows no languages:
// the game installs one source, and every keyed label attaches to it as it begins.
class TextSource {
public:
    virtual ~TextSource() = default;
    virtual void Attach(Text& label) = 0;
    virtual void Detach(Text& label) = 0;
};

class Text : public Widget {
public:
    enum class Align { Left, Center, Right };

    std::string text;
    float fontSize = 28;
    Color color{1, 1, 1, 1};
    Align align = Align::Center;
    std::string localizationKey;  // when set, the text follows the current language

    void OnBegin() override;
    void OnRemove() override;

    static void SetSource(TextSource* source) { textSource = source; }

private:
    static inline TextSource* textSource = nullptr;
    bool attached = false;
};
