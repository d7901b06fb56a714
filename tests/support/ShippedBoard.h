#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/EditorBoard.h"
#include "platform/TextFile.h"

// A shipped level's file as the editor reads it, straight from the source tree.
inline EditorBoard Shipped(int level) {
    std::string text;
    const auto path =
        std::filesystem::path(VELNA_SOURCE_ASSETS) / "Levels" / (std::to_string(level) + ".json");
    EXPECT_TRUE(TextFile::Read(path, &text));
    std::string error;
    const auto board = EditorBoard::FromFileText(text, &error);
    EXPECT_TRUE(board) << error;
    return board.value_or(EditorBoard());
}
