#pragma once

#include "board/BaseMap.h"
#include "enemies/Balls.h"
#include "platform/Engine.h"
#include "platform/TempDirectory.h"
#include "player/Player.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A real board scene on a level written for the test, stepped frame by frame without a window.
class BoardFixture : public ::testing::Test {
public:
    static std::string ToJson(const std::vector<int>& codes);

protected:
    static constexpr int kW = 64;
    static constexpr int kH = 48;

    void SetUp() override;
    void TearDown() override;

    // File codes of a board with only the 3-cell filled strip.
    static std::vector<int> StripLevel();
    static void Put(std::vector<int>& codes, int x, int y, int code) { codes[static_cast<size_t>(x * kH + y)] = code; }
    // Writes the level file and starts the board scene on it.
    void Start(const std::vector<int>& codes, int level = 1, const std::string& scene = "MainGame");
    void StartText(const std::string& text, int level = 1, const std::string& scene = "MainGame");
    // Starts the board and lets the cutter drop in and land on its birth cell.
    void StartLanded(const std::vector<int>& codes);
    // Starts on the shipped levels.
    void StartShipped(int level);
    void Step(int frames, float dt = 1.0f / 60.0f);

    BaseMap& Map() const;
    Player& Cutter() const;
    std::filesystem::path LevelPath(int level) const;

    const TempDirectory tempDir;
    const std::filesystem::path dir = tempDir.Path();
    std::unique_ptr<Engine> engine;
};
