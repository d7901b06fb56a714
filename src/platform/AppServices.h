#pragma once

#include <optional>
#include <string>

// What the game asks of the host application.
class AppServices {
public:
    virtual ~AppServices() = default;
    virtual void Quit() = 0;
    // Opens an address in the user's browser or store; false when it could not be handed over.
    virtual bool OpenUrl(const std::string& address) = 0;
    // The system language as a locale name such as "de_DE.UTF-8"; empty when unknown.
    virtual std::string SystemLanguage() const = 0;
    // False where the host cannot close itself (a page cannot close its tab): no close button then.
    virtual bool CanQuit() const { return true; }
    // True where the player's system asks for less motion: no camera sway, no panel pops.
    virtual bool ReducedMotion() const { return false; }
    // True inside a web page, where Tab moves the browser's focus off the game as on any page.
    virtual bool InPage() const { return false; }
    // Hands a level to the player as a link to send, from the record of its cells (which the host
    // deflates); false where this host cannot.
    virtual bool ShareLevel(const std::string& /*record*/) { return false; }
    // Asks for a line of text where typing cannot reach the game (a phone's page: a canvas raises no
    // soft keyboard); nullopt where it can, or when the player declined.
    virtual std::optional<std::string> AskText(const std::string& /*question*/,
                                               const std::string& /*current*/) {
        return std::nullopt;
    }
};
