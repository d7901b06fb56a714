#pragma once

#include <string>

// Text from a file or a script shown in a message: control and non-ASCII bytes become \xNN and a long
// run is cut down to its ends, so a broken file cannot garble a terminal or flood a log.
class PlainText {
public:
    static std::string Printable(const std::string& raw);
};
