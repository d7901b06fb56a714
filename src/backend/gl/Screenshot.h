#pragma once

#include <string>

// Saves what the current GL framebuffer holds as a PNG.
class Screenshot {
public:
    // False with a reason when the file cannot be written.
    static bool Save(const std::string& path, int widthPx, int heightPx, std::string& error);
};
