#include <string>
#include <vector>

#include "support/PanelFixture.h"
#include "ui/LevelManager.h"

struct CompletionCase {
    int level;
    const char* scene;
    std::vector<std::string> events;
};

// Real wins on the board, each level in the scene level select gives it: what the win logs.
class CompletionEventsTest : public PanelFixture, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CompletionEventsTest, AWinLogsTheCompletionAndOnlyTheMilestonesOfTheList) {
    ASSERT_NO_FATAL_FAILURE(Win(GetParam().level, GetParam().scene));
    Step(120);
    EXPECT_EQ(analytics->Events(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CompletionEventsTest,
    ::testing::Values(
        CompletionCase{1, "MainGameDessert", {"level_complete", "level_end"}},
        CompletionCase{2, "MainGameWinter", {"level_complete", "level_end", "completed_2_levels"}},
        CompletionCase{20, "MainGameWinter", {"level_complete", "level_end"}},
        CompletionCase{85, "MainGameDessert", {"level_complete", "level_end", "completed_85_levels"}},
        CompletionCase{90, "MainGame", {}}));  // the game-complete panel logs nothing
