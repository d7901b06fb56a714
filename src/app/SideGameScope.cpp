/*
 * Swaps in a log sink that drops Info messages and passes the rest to the sink it replaced, or to
 * standard error if there was none. The destructor puts that sink back, so nested scopes must end
 * in reverse order.
 */
#include "app/SideGameScope.h"

#include <iostream>

#include "platform/Engine.h"

SideGameScope::SideGameScope(Engine& side) : inside(side.State()), outside(Log::SetSink({})) {
    Log::SetSink([to = outside](Log::Level level, const std::string& message) {
        if (level == Log::Level::Info) {
            return;  // the side game's events and notes
        }
        if (to) {
            to(level, message);
        } else {
            std::cerr << Log::Prefix(level) << message << "\n";
        }
    });
}

SideGameScope::~SideGameScope() {
    Log::SetSink(outside);
}
