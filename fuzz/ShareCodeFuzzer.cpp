#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "editor/ShareZlib.h"

// The input is a link's fragment as a page would hand it over.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // The explicit size keeps zero bytes inside the input as part of the fragment.
    const std::string fragment(reinterpret_cast<const char*>(bytes), size);
    // Starts with a null key, which the check below takes to mean no problem.
    ShareCode::Problem problem{};
    const auto board = ShareZlib::Decode(fragment, &problem);
    FuzzCheck(board.has_value() == (problem.key == nullptr),
              "a board is decoded exactly when there is no problem");
    if (board) {
        FuzzCheck(board->Data().size() == EditorBoard::kCellCount, "a decoded board holds every cell");
        ShareCode::Problem again{};
        // Compares the boards, not the two fragments, so the encoder need not reproduce the
        // input's own spelling.
        FuzzCheck(ShareZlib::Decode(ShareZlib::Encode(*board), &again) == board,
                  "a decoded board encodes back");
    }
    return 0;
}
