#pragma once

#include <cstdio>
#include <cstdlib>

// A broken promise of a reader stops the run as a crash, so libFuzzer keeps the input that broke it.
inline void FuzzCheck(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "reader broke its promise: %s\n", what);
        std::abort();
    }
}
