/*
 * Tests the scores panel on a running engine: level records are put in place by real wins or
 * straight through LevelRecords, the level-select scene is started, and its scores button is
 * clicked. The tests then compare the texts, active flags and star colours of named objects with
 * those records. Records that a test wants shown must be written before the click, because the
 * panel is expected to read them as it opens. The totals are also tested on their own, without an
 * engine.
 */
#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/UiLayout.h"
#include "scenes/WidgetBuilder.h"
#include "services/OfflineGamesServices.h"
#include "support/ComponentOf.h"
#include "support/PanelFixture.h"
#include "ui/LevelRecords.h"
#include "ui/ScoresPanel.h"

// The scores screen on the real level-select scene, behind the header's scores button.
class ScoresScreenTest : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // The offline services are handed ScoresPanel::OpenIn, so clicking the scores button ends
        // in the real panel and not in a stub.
        engine->SetGamesServices(std::make_unique<OfflineGamesServices>(*engine, &ScoresPanel::OpenIn));
    }
    void OpenLevelSelect() {
        ASSERT_TRUE(engine->StartScene("LevelSelect"));
        Step(1);
    }
    // A failed ASSERT returns only from the helper it stands in, so the tests wrap this call in
    // ASSERT_NO_FATAL_FAILURE to stop there too.
    void OpenScores() {
        OpenLevelSelect();
        Click("ScoresButton");
        ASSERT_TRUE(Shown(ScoresPanel::kObjectName));
    }
    // The key is held across exactly one stepped frame; releasing it before the step could hide
    // the press from that frame.
    void Press(const std::string& key) {
        engine->input.PressKey(key);
        Step(1);
        engine->input.ReleaseKey(key);
    }
    // Presses what lies under the centre of the named control, as a finger would, which must be it.
    void TapAt(const std::string& name, const Vec2& window) {
        // The centre is the corner plus half the size: a control at (100, 40) sized 60 by 20 is
        // tapped at (130, 50). The name is compared because another control lying on top would be
        // found there instead.
        const ScreenRect at = UiLayout::Place(ComponentOf<Widget>(Named(name)), window);
        auto* button = dynamic_cast<Button*>(
            UiLayout::PressableAt(*engine->ActiveScene(), at.min + at.size * 0.5f, window));
        ASSERT_TRUE(button && button->Object().name == name) << name << " is not under its own centre";
        button->Click();
    }
    // The paging test also calls this after Escape, so a closed panel has to stay in the scene
    // with its component.
    ScoresPanel& Panel() const { return *Named(ScoresPanel::kObjectName).GetComponent<ScoresPanel>(); }
    std::string TextOf(const std::string& name) const { return ComponentOf<Text>(Named(name)).text; }
    bool TileShown(int i) const { return Named("ScoreTile" + std::to_string(i)).IsActive(); }
    // Stars are looked up by name, such as ScoreTile2Star3 for the third star of tile 2, and one
    // counts as lit only when its colour equals kGold.
    int StarsLit(int tile) const {
        int lit = 0;
        for (int s = 1; s <= 3; ++s) {
            const Image& star =
                *Named("ScoreTile" + std::to_string(tile) + "Star" + std::to_string(s)).GetComponent<Image>();
            lit += star.color == UiPalette::kGold ? 1 : 0;
        }
        return lit;
    }
};

TEST_F(ScoresScreenTest, AfterWinningTwoLevelsBothShowWithTheirStarsAndTheTotals) {
    WriteLevels({2});
    ASSERT_NO_FATAL_FAILURE(Win(1, "MainGameDessert"));
    Click("NextLevelButton");
    Step(180);  // the fade to level 2, and the cutter lands
    ASSERT_EQ(engine->ActiveScene()->Name(), "MainGameWinter1");
    Cutter().AcceptMoveCmd("Up");
    // The bound of 400 frames ends a run that never completes the level, and the assertion after
    // the loop then reports it.
    for (int frame = 0; frame < 400 && !Map().isLevelCompl; ++frame) {
        Step(1);
    }
    ASSERT_TRUE(Map().isLevelCompl);
    Step(120);  // the stars land
    // Scores and stars depend on how the play went, so the records supply the expected values.
    // Requiring stars above zero keeps the later comparisons from passing on empty records.
    const LevelRecords::Best first = LevelRecords::Current().For(1);
    const LevelRecords::Best second = LevelRecords::Current().For(2);
    ASSERT_GT(first.stars, 0);
    ASSERT_GT(second.stars, 0);
    ASSERT_NO_FATAL_FAILURE(OpenScores());
    EXPECT_FALSE(Named("Levels").IsActive());  // the grid under it takes no press

    EXPECT_EQ(TextOf("ScoreTile1Level"), "1");
    EXPECT_EQ(TextOf("ScoreTile1Score"), std::to_string(first.score));
    EXPECT_EQ(StarsLit(1), first.stars);
    EXPECT_EQ(TextOf("ScoreTile2Level"), "2");
    EXPECT_EQ(TextOf("ScoreTile2Score"), std::to_string(second.score));
    EXPECT_EQ(StarsLit(2), second.stars);
    EXPECT_FALSE(TileShown(3));

    // The totals are out of 90 levels with three stars each, hence 270.
    EXPECT_EQ(TextOf("ScoresWonValue"), "2 / 90");
    EXPECT_EQ(TextOf("ScoresStarsValue"), std::to_string(first.stars + second.stars) + " / 270");
    EXPECT_EQ(TextOf("ScoresTotalValue"), std::to_string(first.score + second.score));
    EXPECT_FALSE(Named("ScoresEmpty").IsActive());
    EXPECT_FALSE(Named("ScoresNextButton").IsActive());  // one page

    Click("CloseScoresButton");
    EXPECT_FALSE(Shown(ScoresPanel::kObjectName));
    EXPECT_TRUE(Named("Levels").IsActive());
}

// Nothing is recorded before the panel opens, so the empty notice must replace the tiles while the
// totals still read as zeros.
TEST_F(ScoresScreenTest, WithNothingWonTheScreenSaysSo) {
    ASSERT_NO_FATAL_FAILURE(OpenScores());
    EXPECT_TRUE(Named("ScoresEmpty").IsActive());
    EXPECT_FALSE(TileShown(1));
    EXPECT_EQ(TextOf("ScoresWonValue"), "0 / 90");
    EXPECT_EQ(TextOf("ScoresStarsValue"), "0 / 270");
    // The localization key is compared instead of the text, so the check does not depend on the
    // language in use.
    EXPECT_EQ(ComponentOf<Text>(Named("ScoresTitle")).localizationKey, "ScoresTitle");
}

// Ninety won levels on three pages of thirty; the keys turn them and Escape closes.
TEST_F(ScoresScreenTest, ManyWonLevelsTurnOverPagesByKeyAndButton) {
    for (int level = 1; level <= 90; ++level) {
        // Stars cycle through 2, 3, 1, so each count occurs 30 times in 90 levels and the sum is
        // 30 * 6 = 180. Level 31 gets score 1031 and 1 + 31 % 3 = 2 stars, which the second page
        // is checked against.
        LevelRecords::Current().Record(level, 1000 + level, 1 + level % 3);
    }
    ASSERT_NO_FATAL_FAILURE(OpenScores());
    EXPECT_EQ(Panel().PageCount(), 3);
    EXPECT_EQ(TextOf("ScoresPage"), "1 / 3");
    EXPECT_FALSE(Named("ScoresPrevButton").IsActive());
    EXPECT_TRUE(TileShown(30));
    Press("right");
    EXPECT_EQ(TextOf("ScoreTile1Level"), "31");
    EXPECT_EQ(TextOf("ScoreTile1Score"), "1031");
    EXPECT_EQ(StarsLit(1), 2);
    Click("ScoresNextButton");
    EXPECT_EQ(TextOf("ScoresPage"), "3 / 3");
    EXPECT_EQ(TextOf("ScoreTile30Level"), "90");
    EXPECT_FALSE(Named("ScoresNextButton").IsActive());
    Press("right");  // no page after the last
    // Page() counts from zero, so 2 is the page labelled "3 / 3".
    EXPECT_EQ(Panel().Page(), 2);
    EXPECT_EQ(TextOf("ScoresStarsValue"), "180 / 270");
    Press("escape");
    EXPECT_FALSE(Shown(ScoresPanel::kObjectName));
    // Closing leaves the page number alone; it is the next opening that goes back to the first
    // page.
    EXPECT_EQ(Panel().Page(), 2);
}

// A phone held upright pages fifteen tiles at a time and its arrows reach the last level; turned to a
// desktop window it keeps the records it showed on the page it shows.
TEST_F(ScoresScreenTest, ASmallWindowPagesFewerTilesAndAResizeKeepsTheShownRecords) {
    for (int level = 1; level <= 90; ++level) {
        LevelRecords::Current().Record(level, 1000 + level, 1);
    }
    // The size is set before the panel opens, so its first layout is already the small one: 90
    // records at 15 a page make 6 pages.
    engine->input.SetWindowSize({360, 640});
    ASSERT_NO_FATAL_FAILURE(OpenScores());
    EXPECT_EQ(Panel().PageCount(), 6);
    EXPECT_TRUE(TileShown(15));
    EXPECT_FALSE(TileShown(16));
    for (int turn = 0; turn < 3; ++turn) {
        TapAt("ScoresNextButton", {360, 640});
    }
    // Three turns skip 3 * 15 = 45 records, so the fourth page begins with level 46.
    EXPECT_EQ(TextOf("ScoresPage"), "4 / 6");
    EXPECT_EQ(TextOf("ScoreTile1Level"), "46");
    engine->input.SetWindowSize({1280, 720});
    // The panel takes up the new size during a frame. With 30 tiles a page, level 46 belongs to
    // the second page, which runs from 31 to 60.
    Step(1);
    EXPECT_EQ(TextOf("ScoresPage"), "2 / 3");
    EXPECT_EQ(TextOf("ScoreTile1Level"), "31");
    EXPECT_TRUE(TileShown(30));
    Press("right");
    EXPECT_EQ(TextOf("ScoreTile30Level"), "90");
}

TEST_F(ScoresScreenTest, ASecondOpeningReadsTheRecordsAfreshOnItsFirstPage) {
    // One record more than the 30 tiles of a page gives the test a second page to turn to.
    for (int level = 1; level <= 31; ++level) {
        LevelRecords::Current().Record(level, 500, 1);
    }
    ASSERT_NO_FATAL_FAILURE(OpenScores());
    Press("pagedown");
    EXPECT_EQ(Panel().Page(), 1);
    Press("escape");
    // Recorded while the panel is closed, so a total of 32 shows that the second opening did not
    // reuse the old list.
    LevelRecords::Current().Record(32, 700, 3);
    Click("ScoresButton");
    EXPECT_EQ(Panel().Page(), 0);
    EXPECT_EQ(TextOf("ScoresWonValue"), "32 / 90");
}

// An empty list sums to zeros. The three levels give 2 + 3 + 1 = 6 stars and 1200 + 900 +
// 2,000,000,000 = 2,000,002,100 points.
TEST(ScoresTotalsTest, TheTotalsCountWonLevelsStarsAndScores) {
    EXPECT_EQ(ScoresPanel::Sum({}), (ScoresPanel::Totals{0, 0, 0}));
    EXPECT_EQ(ScoresPanel::Sum({{3, {1200, 2}}, {7, {900, 3}}, {8, {2'000'000'000, 1}}}),
              (ScoresPanel::Totals{3, 6, 2'000'002'100LL}));
}

namespace {
// Shared edges count as inside, so a rectangle is inside itself and a plate met during the walk
// passes against its own bounds.
bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y &&
           inner.min.x + inner.size.x <= outer.min.x + outer.size.x &&
           inner.min.y + inner.size.y <= outer.min.y + outer.size.y;
}
}  // namespace

// In a 4:3 window and a wide one, every part of the screen and of the reminder strip stays on its plate
// and every plate in the window.
TEST_F(ScoresScreenTest, TheScreensStayOnTheirPlatesAndThePlatesInTheWindow) {
    ASSERT_NO_FATAL_FAILURE(OpenScores());
    // Place takes the window as an argument, so the panel is opened once and measured for three
    // sizes without resizing the engine's window.
    for (const Vec2 window : {Vec2{1024, 768}, Vec2{1280, 720}, Vec2{1920, 1080}}) {
        const ScreenRect screen{{0, 0}, window};
        for (const auto& [root, plateName] :
             {std::pair{"Scores", "ScoresPlate"}, {"ReminderBanner", "ReminderPlate"}}) {
            const ScreenRect plate = UiLayout::Place(ComponentOf<Widget>(Named(plateName)), window);
            EXPECT_TRUE(Inside(plate, screen)) << plateName << " at " << window.x << "x" << window.y;
            // The walk calls itself for each child, which needs a named std::function captured by
            // reference. The backdrop is exempt from the plate check, but its children are still
            // visited.
            const std::function<void(GameObject&)> visit = [&](GameObject& o) {
                for (const auto& component : o.Components()) {
                    const auto* widget = dynamic_cast<const Widget*>(component.get());
                    if (widget && o.name != "ScoresBackdrop") {
                        EXPECT_TRUE(Inside(UiLayout::Place(*widget, window), plate)) << o.name;
                    }
                }
                for (const ObjectRef& child : o.transform.children) {
                    visit(*child);
                }
            };
            visit(Named(root));
        }
    }
}
