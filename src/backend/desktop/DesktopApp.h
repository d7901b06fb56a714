#pragma once

#include "platform/AppServices.h"

#include <string>

// The application services of the desktop: quitting ends the window's loop, addresses open with
// xdg-open started from an argument vector (no shell ever sees them), the language comes from the
// locale variables, a shared level's link goes to the clipboard.
class DesktopApp : public AppServices {
public:
    void Quit() override { quitRequested = true; }
    bool OpenUrl(const std::string& address) override;
    std::string SystemLanguage() const override;
    bool ShareLevel(const std::string& record) override;

    bool QuitRequested() const { return quitRequested; }

private:
    bool quitRequested = false;
};
