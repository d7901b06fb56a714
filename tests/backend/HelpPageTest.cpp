#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "backend/gl/ModelLibrary.h"
#include "backend/gl/UiSprites.h"
#include "board/LevelData.h"
#include "bonuses/AcceletateBonus.h"
#include "bonuses/BonusController.h"
#include "bonuses/LifeBonus.h"
#include "bonuses/RandomBonus.h"
#include "bonuses/Score.h"
#include "bonuses/SlowBonus.h"
#include "bonuses/TimeBonus.h"
#include "enemies/BallsBomba.h"
#include "enemies/BallsHeavy.h"
#include "enemies/Harvester.h"
#include "enemies/SuperBall.h"
#include "kinds/CellCodes.h"
#include "kinds/PickupKinds.h"
#include "platform/Scene.h"
#include "services/LocalizationReader.h"
#include "support/ComponentOf.h"
#include "support/PageLikeApp.h"
#include "support/PanelFixture.h"
#include "platform/UiLayout.h"
#include "ui/HelpScroll.h"
#include "ui/LevelManager.h"
#include "ui/LevelThumbnail.h"

namespace {
// What the help page says a line is about, told by the object's class alone.
std::string HelpKeyOf(const GameObject& o) {
    if (o.GetComponent<BallsHeavy>())
        return "HelpHeavyBall";
    if (o.GetComponent<SuperBall>())
        return "HelpSuperBall";
    if (o.GetComponent<BallsBomba>())
        return "HelpBomb";
    if (o.GetComponent<Harvester>())
        return "HelpHarvester";
    if (o.GetComponent<Balls>())
        return "HelpBall";
    if (o.GetComponent<AcceletateBonus>())
        return "HelpSpeed";
    if (o.GetComponent<SlowBonus>())
        return "HelpSlow";
    if (o.GetComponent<TimeBonus>())
        return "HelpTime";
    if (o.GetComponent<LifeBonus>())
        return "HelpLife";
    if (o.GetComponent<Score>())
        return "HelpScore";
    if (o.GetComponent<RandomBonus>())
        return "HelpSurprise";
    return {};
}

float Area(const ModelMesh& mesh, size_t i) {
    const Vec3& a = mesh.vertices[mesh.indices[i]].position;
    const Vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
    const Vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
    return Vec3::Cross(b - a, c - a).Length() / 2;
}

// The colour covering most of a model's surface as the renderer paints it on `o`.
Color SeenColour(const ModelLibrary& library, const GameObject& o) {
    const Model* model = library.Find(o.renderer.model);
    EXPECT_NE(model, nullptr) << o.renderer.model;
    if (!model) {
        return {};
    }
    const Color material = o.renderer.material ? o.renderer.material->color : Color{};
    std::map<std::tuple<int, int, int>, std::pair<float, Color>> byColour;
    for (const ModelMesh* mesh : {&model->body, &model->spinner}) {
        for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
            const ModelVertex& v = mesh->vertices[mesh->indices[i]];
            const Color c =
                v.tint > 0 ? Color{v.color.r * material.r, v.color.g * material.g, v.color.b * material.b}
                           : Color{v.color.r, v.color.g, v.color.b};
            auto& entry = byColour[{std::lround(c.r * 100), std::lround(c.g * 100), std::lround(c.b * 100)}];
            entry.first += Area(*mesh, i);
            entry.second = c;
        }
    }
    std::pair<float, Color> most{0, {}};
    for (const auto& [key, entry] : byColour) {
        if (entry.first > most.first) {
            most = entry;
        }
    }
    return most.second;
}

void ExpectSameColour(const Color& a, const Color& b, const std::string& what) {
    EXPECT_NEAR(a.r, b.r, 0.01f) << what;
    EXPECT_NEAR(a.g, b.g, 0.01f) << what;
    EXPECT_NEAR(a.b, b.b, 0.01f) << what;
}

bool SameColour(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
}
}  // namespace

// The help page against the board: the kinds it shows, the colours and shapes it shows them in, and the
// one page that the board and the options screen share.
class HelpPageTest : public PanelFixture {
protected:
    // A board holding every kind a level file places.
    static std::vector<int> EveryKindLevel() {
        std::vector<int> codes = StripLevel();
        for (const CellCode code : CellCodes::kEnemies) {
            Put(codes, CellOf(code), 25, static_cast<int>(code));
        }
        return codes;
    }
    static int CellOf(CellCode code) { return 10 * static_cast<int>(code); }
    void StartLevel(int level) { Start(EveryKindLevel(), level, LevelManager::SceneForLevel(level)); }

    // Every enemy and pickup the board shows, by the help key of its kind; the bomb and the pickups
    // from the board's templates, as they drop in during play.
    std::map<std::string, GameObject*> ShownKinds() {
        std::map<std::string, GameObject*> shown;
        for (GameObject* enemy : engine->ActiveScene()->FindAllWithTag("EnemyTag")) {
            shown[HelpKeyOf(*enemy)] = enemy;
        }
        Scene& scene = *engine->ActiveScene();
        std::vector<Template> dropped{Map().EnemyB};
        for (const auto& o : scene.Objects()) {
            if (const auto* controller = o->GetComponent<BonusController>()) {
                dropped.insert(dropped.end(), controller->Cache.begin(), controller->Cache.end());
            }
        }
        for (const Template& t : dropped) {
            GameObject& o = scene.Instantiate(t, {5, 1, 5});
            shown[HelpKeyOf(o)] = &o;
        }
        return shown;
    }

    struct Line {
        std::string key;
        const Image* icon;
    };
    std::vector<Line> HelpLines() const {
        std::vector<Line> lines;
        for (const std::string prefix : {"HelpEnemy", "HelpPickup"}) {
            for (int n = 1; engine->ActiveScene()->Find(prefix + std::to_string(n) + "Name"); ++n) {
                const std::string line = prefix + std::to_string(n);
                lines.push_back({ComponentOf<Text>(Named(line + "Name")).localizationKey,
                                 Named(line + "Icon").GetComponent<Image>()});
            }
        }
        return lines;
    }

    // Every label and picture of a help page: its name with its key or sprite and colour.
    std::set<std::string> PageContents(bool mustShow) const {
        std::set<std::string> contents;
        for (const auto& o : engine->ActiveScene()->Objects()) {
            if (!o->name.starts_with("Help") || o->name.starts_with("HelpPanel")) {
                continue;
            }
            EXPECT_TRUE(!mustShow || o->IsActive()) << o->name;
            if (const Text* text = o->GetComponent<Text>()) {
                contents.insert(o->name + " " + text->localizationKey + " " + text->text);
            }
            if (const Image* image = o->GetComponent<Image>()) {
                const Color& c = image->color;
                contents.insert(o->name + " " + image->sprite + " " + std::to_string(c.r) +
                                std::to_string(c.g) + std::to_string(c.b));
            }
        }
        return contents;
    }

    const ModelLibrary library;
};

TEST_F(HelpPageTest, EachEnemyKindLooksTheSameOnEveryThemeAndUnlikeTheOthers) {
    std::map<std::string, Color> first;
    for (const int level : {21, 22, 23}) {  // meadow, desert, winter
        StartLevel(level);
        for (const auto& [key, object] : ShownKinds()) {
            const Color seen = SeenColour(library, *object);
            const auto [known, added] = first.emplace(key, seen);
            ExpectSameColour(seen, known->second, key + " on level " + std::to_string(level));
        }
    }
    const std::vector<std::string> enemies{"HelpBall", "HelpHeavyBall", "HelpSuperBall", "HelpBomb",
                                           "HelpHarvester"};
    for (size_t i = 0; i < enemies.size(); ++i) {
        for (size_t j = i + 1; j < enemies.size(); ++j) {
            EXPECT_FALSE(SameColour(first[enemies[i]], first[enemies[j]])) << enemies[i] << " " << enemies[j];
        }
    }
}

TEST_F(HelpPageTest, EveryLineShowsItsKindInTheColourTheBoardDrawsAndInAShapeOfItsOwn) {
    StartLevel(22);
    const std::map<std::string, GameObject*> shown = ShownKinds();
    const std::vector<Line> lines = HelpLines();
    EXPECT_EQ(lines.size(), shown.size());
    std::set<std::string> sprites;
    for (const Line& line : lines) {
        const auto object = shown.find(line.key);
        ASSERT_NE(object, shown.end()) << line.key << " names nothing on the board";
        ExpectSameColour(line.icon->color, SeenColour(library, *object->second), line.key);
        EXPECT_TRUE(UiSprites::IsKnown(line.icon->sprite)) << line.key << " " << line.icon->sprite;
        EXPECT_TRUE(sprites.insert(line.icon->sprite).second) << line.key << " shares " << line.icon->sprite;
    }
}

// Level select's pictures of a level against the board it opens: each enemy in the colour the board draws
// it, the ground in one of the board's ground colours.
TEST_F(HelpPageTest, TheLevelThumbnailShowsTheBoardsColours) {
    for (const int level : {21, 22, 23}) {  // meadow, desert, winter
        SCOPED_TRACE(level);
        StartLevel(level);
        LevelThumbnail painter;
        LevelData file;
        file.data = EveryKindLevel();
        const auto picture = painter.Paint(file, level);
        const Color ground = picture->At(0, 0);
        EXPECT_TRUE(std::any_of(Map().Up.begin(), Map().Up.end(),
                                [&](const MaterialRef& m) { return SameColour(m->color, ground); }));
        for (const auto& [key, object] : ShownKinds()) {
            const auto kind = std::find_if(EnemyKinds::kTable.begin(), EnemyKinds::kTable.end(),
                                           [&](const Kind& k) { return k.helpKey == key; });
            if (kind != EnemyKinds::kTable.end() && kind->fileCode != Kind::kNoFileCode) {
                ExpectSameColour(picture->At(CellOf(static_cast<CellCode>(kind->fileCode)), 25),
                                 SeenColour(library, *object), key);
            }
        }
    }
}

TEST_F(HelpPageTest, TheOptionsHowToPlayIsTheBoardsHelpPage) {
    StartLevel(1);
    const std::set<std::string> board = PageContents(false);
    ASSERT_TRUE(engine->StartScene("LevelSelect"));
    Step(1);
    Click("OptionsButton");
    Click("ShowHelpButton");
    EXPECT_EQ(PageContents(true), board);
    EXPECT_FALSE(Named("OptionsTitle").IsActive());  // the page's own title stands in its place
    Click("CloseOptionsHelpButton");
    EXPECT_TRUE(Named("OptionsTitle").IsActive());
    EXPECT_FALSE(Named("HelpTitle").IsActive());
}

TEST_F(HelpPageTest, EveryKindHasItsModelItsIconAndItsTextsInEveryLanguage) {
    LocalizationReader& reader = LocalizationReader::Shared();
    reader.ReadAll(Assets(VELNA_SOURCE_ASSETS), LocalizationReader::kFolder);
    const auto check = [&](const Kind& kind) {
        const std::string model(kind.model);
        ASSERT_NE(library.Find(model), nullptr) << kind.name;
        GameObject& o = engine->ActiveScene()->CreateObject(std::string(kind.name));
        o.renderer.model = model;
        ExpectSameColour(SeenColour(library, o), kind.colour, std::string(kind.name));
        EXPECT_TRUE(UiSprites::IsKnown(kind.icon)) << kind.name;
        for (const auto& [language, table] : reader.Tables()) {
            EXPECT_TRUE(table.contains(std::string(kind.helpKey))) << language << " " << kind.name;
            EXPECT_TRUE(table.contains(std::string(kind.helpKey) + "Text")) << language << " " << kind.name;
        }
    };
    StartLevel(1);
    for (const Kind& kind : EnemyKinds::kTable) {
        check(kind);
    }
    for (const Kind& kind : PickupKinds::kTable) {
        check(kind);
    }
}

// In a page Tab takes the focus off the canvas, so the page's help says how its keys work there; the
// desktop's keeps Tab.
TEST_F(HelpPageTest, InAPageTheKeysLineLeavesTabToTheBrowserInEveryLanguage) {
    LocalizationReader& reader = LocalizationReader::Shared();
    reader.ReadAll(Assets(VELNA_SOURCE_ASSETS), LocalizationReader::kFolder);
    StartLevel(1);
    EXPECT_EQ(ComponentOf<Text>(Named("HelpKeys")).localizationKey, "HelpKeys");
    engine->SetApp(std::make_unique<PageLikeApp>(false));
    StartLevel(1);
    const Text& keys = ComponentOf<Text>(Named("HelpKeys"));
    EXPECT_EQ(keys.localizationKey, "HelpKeysPage");
    EXPECT_EQ(keys.text.find("Tab"), std::string::npos) << keys.text;
    for (const auto& [language, table] : reader.Tables()) {
        ASSERT_TRUE(table.contains("HelpKeysPage")) << language;
        EXPECT_EQ(table.at("HelpKeysPage").find("Tab"), std::string::npos) << language;
        EXPECT_NE(table.at("HelpKeys").find("Tab"), std::string::npos) << language;
    }
}

// On a phone the page stands in one column taller than the window. Each way of scrolling reaches its last
// line, and at every step on the way the close button is in the window and takes a press.
class HelpScrollTest : public PanelFixture, public testing::WithParamInterface<const char*> {
protected:
    void ShowOn(const Vec2& window) {
        engine->input.SetWindowSize(window);
        Start(StripLevel(), 1);
        Named("HelpPanel").SetActive(true);
        Step(30);  // the pop settles
    }
    // One push of the way under test: a key, the wheel, or a finger dragging up.
    void Push(const std::string& way) {
        if (way == "drag") {
            engine->input.BeginTouch(0, {200, 300});
            Step(1);
            engine->input.MoveTouch(0, {200, 340});
            Step(1);
            engine->input.EndTouch(0, {200, 340});
        } else {
            engine->input.PressKey(way);
            Step(1);
            engine->input.ReleaseKey(way);
        }
        Step(1);
    }
    void ExpectCloseTakesAPress() const {
        const Vec2 window = engine->input.WindowSize();
        const Widget& close = ComponentOf<Button>(Named("CloseHelpButton"));
        const ScreenRect r = UiLayout::Place(close, window);
        EXPECT_TRUE(r.min.y >= 0 && r.min.x >= 0 && r.min.x + r.size.x <= window.x) << Scroll().Scroll();
        EXPECT_EQ(UiLayout::PressableAt(*engine->ActiveScene(), r.min + r.size * 0.5f, window), &close)
            << Scroll().Scroll();
    }
    HelpScroll& Scroll() const { return *Named("HelpPanel").GetComponent<HelpScroll>(); }
};

TEST_P(HelpScrollTest, EachWayReachesTheLastLineWithTheCloseButtonAtHand) {
    ShowOn({390, 844});
    ASSERT_TRUE(Scroll().InColumn());
    ASSERT_GT(Scroll().MaxScroll(), 0);
    EXPECT_TRUE(Named("HelpTitle").IsActive());
    EXPECT_FALSE(Named("HelpKeys").IsActive());  // below the view
    for (int push = 0; push < 200 && Scroll().Scroll() < Scroll().MaxScroll(); ++push) {
        ExpectCloseTakesAPress();
        Push(GetParam());
    }
    EXPECT_FLOAT_EQ(Scroll().Scroll(), Scroll().MaxScroll());
    EXPECT_TRUE(Named("HelpKeys").IsActive());
    EXPECT_FALSE(Named("HelpTitle").IsActive());  // scrolled away above
    ExpectCloseTakesAPress();
    Push("enter");  // the focus stayed on the close button
    EXPECT_FALSE(Shown("HelpPanel"));
}

INSTANTIATE_TEST_SUITE_P(Ways, HelpScrollTest, testing::Values("down", "wheeldown", "pagedown", "drag"),
                         [](const testing::TestParamInfo<const char*>& way) { return std::string(way.param); });

// The way back up, and a page that opens again starts at its top.
TEST_F(HelpScrollTest, UpScrollsBackAndTheNextShowingStartsAtTheTop) {
    ShowOn({360, 640});
    Push("pagedown");
    const float down = Scroll().Scroll();
    ASSERT_GT(down, 0);
    Push("up");
    EXPECT_LT(Scroll().Scroll(), down);
    Named("HelpPanel").SetActive(false);
    Named("HelpPanel").SetActive(true);
    Step(1);
    EXPECT_FLOAT_EQ(Scroll().Scroll(), 0);
    EXPECT_TRUE(Named("HelpTitle").IsActive());
}

// Where both columns fit at a size a thumb and an eye need, the page stays as it is built and the keys
// do not scroll it.
TEST_F(HelpScrollTest, ADesktopWindowKeepsBothColumnsStill) {
    for (const Vec2 window : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2520, 1080}}) {
        ShowOn(window);
        EXPECT_FALSE(Scroll().InColumn()) << window.x;
        Push("down");
        Push("wheeldown");
        EXPECT_FLOAT_EQ(Scroll().Scroll(), 0) << window.x;
        for (const char* shown : {"HelpTitle", "HelpEnemy1Name", "HelpPickup6Text", "HelpKeys"}) {
            EXPECT_TRUE(Named(shown).IsActive()) << shown << " " << window.x;
        }
    }
}
