#include "backend/desktop/DesktopHost.h"

#include "backend/desktop/DesktopWindow.h"

int DesktopHost::Run(Engine& engine, ScriptPlayer& script, const PlayOptions& options, std::ostream& out,
                     std::ostream& err) {
    return DesktopWindow::Run(engine, script, options, out, err);
}
