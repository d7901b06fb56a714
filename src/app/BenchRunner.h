#pragma once

#include <iosfwd>

// `velna-torvik bench`: times the capture, the enemies' grid reflection, a busy frame and a surface
// rebuild on one core, and prints the figures as one JSON object.
class BenchRunner {
public:
    static int Run(std::ostream& out);
};
