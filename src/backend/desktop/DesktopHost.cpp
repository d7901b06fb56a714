/*
 * Passes a run on to the window's main loop and hands out two audio factories, so no device opens
 * until one of them is called.
 */
#include "backend/desktop/DesktopHost.h"

#include "backend/al/AlAudioDevice.h"
#include "backend/desktop/DesktopWindow.h"

int DesktopHost::Run(Engine& engine, ScriptPlayer& script, const PlayOptions& options, std::ostream& out,
                     std::ostream& err) {
    return DesktopWindow::Run(engine, script, options, out, err);
}

HostSound DesktopHost::Sound() {
    return HostSound{[]() -> std::unique_ptr<AudioDevice> { return AlAudioDevice::Open(); },
                     [](int rate) -> std::unique_ptr<AudioDevice> { return AlAudioDevice::OpenLoopback(rate); }};
}
