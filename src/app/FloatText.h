#pragma once

#include <string>

// Floats as the command line and scripts write them, read and written the same way on every C library:
// the C locale's digits, whatever locale the process runs in.
class FloatText {
public:
    // A whole token as a finite float: an optional '-', digits with at most one point, an optional
    // exponent. False for anything else, and for a value a float cannot hold (too large, or a non-zero
    // value that would read as zero).
    static bool Parse(const std::string& text, float* value);
    // The shortest text that reads back as the same float, plain or with an exponent, whichever is
    // shorter (plain on a tie).
    static std::string Shortest(float value);

private:
    static bool WellFormed(const std::string& text);
    static std::string Plain(float value, const std::string& scientific);
};
