#pragma once

#include "platform/AppServices.h"

class Engine;

// The application services inside a page: a page cannot close its own tab, so it offers no close
// button and quitting goes back to level select; addresses open in a new window through the page; the
// language and the wish for less motion are the browser's; a shared level's link goes in the address.
class WebApp : public AppServices {
public:
    explicit WebApp(Engine& engine);

    void Quit() override;
    bool OpenUrl(const std::string& address) override;
    std::string SystemLanguage() const override;
    bool CanQuit() const override { return false; }
    bool ReducedMotion() const override { return reducedMotion; }
    bool InPage() const override { return true; }
    bool ShareLevel(const std::string& record) override;
    std::optional<std::string> AskText(const std::string& question, const std::string& current) override;

    // A browser's "de-AT" as the locale name "de_AT" the game reads.
    static std::string LocaleName(const std::string& browserLanguage);

private:
    Engine& engine;
    bool reducedMotion;
};
