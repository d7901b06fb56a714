/*
 * Tries the bot on a hand-made board and in whole simulated games. The game tests build
 * command-line arguments, run them inside the test process and judge the play by the last JSON
 * snapshot printed, so both winning and repeatability are read from that one object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BotFixtures.h"
#include "app/CommandLine.h"
#include "bot/BotPlayer.h"
#include "services/LocalizationReader.h"

namespace {
// The search for the last line starts at size - 2 to step over the newline that ends the output;
// starting at the end would find that one and leave nothing to parse. Output of a single line has
// no earlier newline and is parsed whole. The shared localization reader outlives the run, so it
// is reset before the next game or test.
nlohmann::json LastSnapshot(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = CommandLine::Run(args, VELNA_EXECUTABLE, out, err);
    LocalizationReader::Shared().Reset();
    EXPECT_EQ(code, 0) << err.str();
    const std::string text = out.str();
    const size_t start = text.rfind('\n', text.size() - 2);
    return nlohmann::json::parse(text.substr(start == std::string::npos ? 0 : start + 1));
}

std::vector<std::string> BotGame(int level, int seed, long frames) {
    return {"sim",      "--bot",
            "--level",  std::to_string(level),
            "--seed",   std::to_string(seed),
            "--frames", std::to_string(frames)};
}
}  // namespace

TEST(BotPlayer, SteersOnlyACutterThatTakesCommands) {
    BotPlayer bot(1.0f / 60);
    BotView view = RingBoard(24, 16);
    view.controllable = false;
    EXPECT_FALSE(bot.Decide(view));
    view.controllable = true;
    const std::optional<std::string> command = bot.Decide(view);
    ASSERT_TRUE(command);
    // Down is not accepted: the cutter stands at (12, 0), so a step down would leave the board.
    EXPECT_TRUE(*command == "Left" || *command == "Right" || *command == "Up") << *command;
}

// A few levels across the range, one seed each; the sanitised build plays only the first.
TEST(BotPlayer, WinsLevelsAcrossTheRange) {
    struct Game {
        int level;
        int seed;
        long frames;  // its clock, the time pickups it takes and the panel's first frames
    };
#ifdef VELNA_SANITIZED
    const std::vector<Game> games{{1, 1, 2400}};
#else
    const std::vector<Game> games{{1, 1, 2400}, {31, 1, 3600}, {65, 2, 4800}, {72, 1, 4800}};
#endif
    for (const auto& [level, seed, frames] : games) {
        const nlohmann::json last = LastSnapshot(BotGame(level, seed, frames));
        EXPECT_TRUE(last["panels"]["levelComplete"]) << "level " << level << " seed " << seed;
        EXPECT_TRUE(last["board"]["isLevelCompl"]) << "level " << level;
    }
}

TEST(BotPlayer, SameLevelAndSeedPlayTheSameGame) {
    const std::vector<std::string> game = BotGame(12, 3, 900);
    const nlohmann::json a = LastSnapshot(game);
    const nlohmann::json b = LastSnapshot(game);
    EXPECT_EQ(a, b);
    EXPECT_GT(a["board"]["persent"].get<float>(), 0.0f);  // it did capture something
}
