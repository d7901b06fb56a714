// The page's icons for an installed page, from the game's own icon painter: run by node at build time,
// `node velna-icons.js OUT_DIR SIZE...` writes OUT_DIR/icon-SIZE.png for each size.
#include <iostream>
#include <string>

#include "app/IconPainter.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: velna-icons OUT_DIR SIZE...\n";
        return 2;
    }
    const std::string dir = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string size = argv[i];
        if (const int code = IconPainter::Save(dir + "/icon-" + size + ".png", std::cerr, std::stoi(size))) {
            return code;
        }
    }
    return 0;
}
