/*
 * Three small bridges from the game to the desktop around it: a child process opens addresses,
 * environment variables name the language, and SDL's clipboard takes a level's link. OpenUrl and
 * ShareLevel log a failure and return false.
 */
#include "backend/desktop/DesktopApp.h"

#include "editor/ShareZlib.h"
#include "platform/Log.h"
#include "services/GameSettings.h"

#include <SDL.h>

#include <cstdlib>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

bool DesktopApp::OpenUrl(const std::string& address) {
    // An address that starts like an option would be read as one by the opener.
    if (address.empty() || address.front() == '-') {
        Log::Warning("not opening \"" + address + "\": not an address");
        return false;
    }
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The result is an error number, not -1 with errno, and zero says only that the child was
    // started.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("could not start xdg-open to open " + address);
        return false;
    }
    // waitpid blocks until the child ends, so it gets its own thread, with the pid copied because
    // this function returns first.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);  // reaped, so no zombie is left behind
    }).detach();
    return true;
}

std::string DesktopApp::SystemLanguage() const {
    // The first variable that is set and not empty wins, so LC_ALL overrides LANG; the value comes
    // back unparsed.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return value;
        }
    }
    return {};
}

bool DesktopApp::ShareLevel(const std::string& record) {
    const std::string fragment = ShareCode::Fragment(ShareZlib::Deflate(record));
    const std::string link = ShareCode::Link(GameSettings::Current().shareLinkBase, fragment);
    if (SDL_SetClipboardText(link.c_str()) != 0) {
        Log::Warning(std::string("could not copy the level's link: ") + SDL_GetError());
        return false;
    }
    return true;
}
