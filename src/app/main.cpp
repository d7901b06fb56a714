/*
 * Hands the arguments, output streams and desktop host to CommandLine::Run, whose result becomes
 * the exit code.
 */
#include "app/CommandLine.h"
#include "backend/desktop/DesktopHost.h"

#include <iostream>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return CommandLine::Run({argv + 1, argv + argc}, argv[0], std::cout, std::cerr, DesktopHost::Run,
                             DesktopHost::Sound());
}
