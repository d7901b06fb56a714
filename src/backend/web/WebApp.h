#pragma once

#include "platform/AppServices.h"

class Engine;

// The application services inside a page: a page cannot close its own tab, so quitting goes back to
// level select; addresses open in a new window through the page; the language is the browser's.
class WebApp : public AppServices {
public:
    explicit WebApp(Engine& engine) : engine(engine) {}

    void Quit() override;
    bool OpenUrl(const std::string& address) override;
    std::string SystemLanguage() const override;

    // A browser's "de-AT" as the locale name "de_AT" the game reads.
    static std::string LocaleName(const std::string& browserLanguage);

private:
    Engine& engine;
};
