/*
 * Follows a shared level from the text of a link to the offer on level select, and from there to
 * playing it, keeping it or being told why it cannot be read. Arrive decodes a fragment and hands
 * the result to the running scene, and the tests then press the offer's buttons and look at the
 * message, the play session and the data folder. The last test goes the other way, from the
 * editor's share button to the host. The language reader and the editor session are shared state,
 * so the fixture resets the reader around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/EditorSession.h"
#include "editor/LevelShare.h"
#include "editor/LevelStore.h"
#include "editor/MyLevelRecords.h"
#include "editor/ShareZlib.h"
#include "platform/AppServices.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/TempDirectory.h"
#include "platform/Text.h"
#include "scenes/GameScenes.h"
#include "services/LocalizationReader.h"
#include "support/ComponentOf.h"
#include "support/ShippedBoard.h"
#include "ui/SharedLevelOffer.h"

namespace {
// A host that keeps what it is asked to share.
class SharingApp : public AppServices {
public:
    explicit SharingApp(bool sharing) : can(sharing) {}
    void Quit() override {}
    bool OpenUrl(const std::string&) override { return false; }
    std::string SystemLanguage() const override { return {}; }
    // The record is kept whatever the answer, so a test can check what was handed over even when
    // the host says no link was made.
    bool ShareLevel(const std::string& record) override {
        records.push_back(record);
        return can;
    }

    bool can;
    std::vector<std::string> records;
};
}  // namespace

// Level select on the shipped levels with a data folder of its own, and a link's level arriving.
class SharedLevelOfferTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizationReader::Shared().Reset();
        // The assets are set before the first scene starts, so level select is built from the
        // shipped levels.
        engine.assets = Assets(VELNA_SOURCE_ASSETS);
        GameScenes::RegisterAll(engine);
        ASSERT_TRUE(engine.StartScene("LevelSelect"));
        Step(2);
    }
    void TearDown() override { LocalizationReader::Shared().Reset(); }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Step(1.0f / 60.0f);
        }
    }
    GameObject& Named(const std::string& name) const {
        GameObject* object = engine.ActiveScene()->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    bool Shown(const std::string& name) const { return Named(name).IsActive(); }
    std::string Message() const { return ComponentOf<Text>(Named("SharedLevelMessage")).text; }
    void Click(const std::string& name) {
        // A button that is not shown fails here and is not pressed, as a player could not press it
        // either. A fatal failure leaves this helper but not the test that called it.
        ASSERT_TRUE(Shown(name)) << name;
        ComponentOf<Button>(Named(name)).Click();
        Step(1);
    }
    void Arrive(const std::string& fragment) {
        LevelShare::Arrival arrival;
        // The decoded board and the reason for a failure travel in the same arrival, so a damaged
        // link takes the same path as a good one. The folder is the test's own, which keeps the
        // levels it saves apart from a player's.
        arrival.board = ShareZlib::Decode(fragment, &arrival.problem);
        arrival.dataFolder = data.Path();
        LevelShare::Arrive(engine, std::move(arrival));
        Step(1);
    }
    // A new store is made on each call, so the list comes from the folder and not from something
    // an earlier store remembers.
    std::vector<std::string> Kept() const { return LevelStore(data.Path()).List(); }

    // Declared before the engine and so destroyed after it: the folder is there for as long as the
    // engine may use it.
    const TempDirectory data;
    Engine engine;
};

TEST_F(SharedLevelOfferTest, ALinksLevelIsOfferedWithItsPictureAndKeptUnderAFreeName) {
    EXPECT_FALSE(Shown("SharedLevel")) << "no link, no offer";
    const EditorBoard board = Shipped(31);
    Arrive(ShareZlib::Encode(board));
    ASSERT_TRUE(Shown("SharedLevel"));
    for (const char* part : {"SharedLevelThumb", "SharedLevelPlayButton", "SharedLevelKeepButton"}) {
        EXPECT_TRUE(Shown(part)) << part;
    }
    EXPECT_NE(ComponentOf<Image>(Named("SharedLevelThumb")).pixels, nullptr);
    EXPECT_EQ(ComponentOf<SharedLevelOffer>(Named("SharedLevelOffer")).Said(),
              "A shared level: Play it now, or keep it in My levels.");

    Click("SharedLevelKeepButton");
    ASSERT_EQ(Kept(), std::vector<std::string>{"Shared level 1"});
    std::string error;
    // Loads the file through another store and compares the whole board, which covers the full way
    // from encoding through the offer to the saved level.
    EXPECT_EQ(LevelStore(data.Path()).Load("Shared level 1", &error), board) << error;
    EXPECT_EQ(Message(), "Kept in My levels as \u201cShared level 1\u201d.");
    EXPECT_FALSE(Shown("SharedLevelKeepButton")) << "kept once";

    // The same link again keeps a second copy beside the first, never over it.
    Arrive(ShareZlib::Encode(board));
    Click("SharedLevelKeepButton");
    EXPECT_EQ(Kept(), (std::vector<std::string>{"Shared level 1", "Shared level 2"}));
    Click("SharedLevelCloseButton");
    EXPECT_FALSE(Shown("SharedLevel"));
}

TEST_F(SharedLevelOfferTest, PlayPlaysTheLinksLevelAsTheirOwnAndLeadsBackToLevelSelect) {
    EditorBoard board = Shipped(40);
    // The theme is set by hand because it decides the scene: Winter has to lead to MainGameWinter.
    board.SetTheme(ThemeKind::Winter);
    Arrive(ShareZlib::Encode(board));
    Click("SharedLevelPlayButton");
    // Two seconds of frames, so the change of scene is over before the session and the active
    // scene are examined.
    Step(120);
    ASSERT_NE(EditorSession::Playing(), nullptr);
    EXPECT_EQ(EditorSession::Playing()->board, board);
    EXPECT_EQ(EditorSession::Playing()->name, "") << "a level never kept keeps no record";
    EXPECT_EQ(EditorSession::Playing()->backScene, "LevelSelect");
    EXPECT_EQ(engine.ActiveScene()->Name(), "MainGameWinter");
}

TEST_F(SharedLevelOfferTest, AKeptLevelIsNamedInThePlayersLanguageUnderAValidFreeName) {
    // Each stem ends in a space and gets a number after it, as in "Shared level 2".
    const std::pair<const char*, const char*> languages[]{{"english", "Shared level "},
                                                          {"russian", "Уровень по ссылке "},
                                                          {"french", "Niveau partagé "},
                                                          {"spanish", "Nivel compartido "},
                                                          {"portuguese", "Fase compartilhada "}};
    const LevelStore store(data.Path());
    const EditorBoard board = Shipped(12);
    std::string error;
    for (const auto& [language, stem] : languages) {
        SCOPED_TRACE(language);
        LocalizationReader::Shared().SetLanguage(language);
        // With number 1 already saved, keeping the link's level has to move on to number 2. The
        // save must succeed, so it also shows that the stem makes a valid name in this language.
        ASSERT_TRUE(store.Save(std::string(stem) + "1", board, &error)) << error;  // the first is taken
        Arrive(ShareZlib::Encode(board));
        Click("SharedLevelKeepButton");
        const std::string name = std::string(stem) + "2";
        const std::vector<std::string> kept = Kept();
        ASSERT_NE(std::find(kept.begin(), kept.end(), name), kept.end()) << Message();
        EXPECT_EQ(store.Load(name, &error), board) << error;
        EXPECT_NE(Message().find(name), std::string::npos) << Message();
        EXPECT_TRUE(MyLevelRecords::Current().Record(name, 100, 2)) << "its wins are kept too";
        // However many are kept, the next name is still a name My levels takes.
        std::vector<std::string> taken;
        // Numbers 1 to 999 are taken, so counting on needs a fourth digit. The result must still
        // pass the store's own check, where an empty string means there is no problem.
        for (int n = 1; n < 1000; ++n) {
            taken.push_back(std::string(stem) + std::to_string(n));
        }
        EXPECT_EQ(LevelStore::NameProblem(SharedLevelOffer::FreeName(taken)), "");
    }
    // Five languages with two levels each, one saved by the test and one kept from the link. Fewer
    // would mean that one level had replaced another.
    EXPECT_EQ(Kept().size(), 10u);
}

TEST_F(SharedLevelOfferTest, ADamagedLinkSaysWhyInThePlayersLanguageAndChangesNothing) {
    LocalizationReader::Shared().SetLanguage("french");
    const std::string good = ShareZlib::Encode(Shipped(5));
    // Half of a valid fragment cannot be decoded, so the offer opens with the reason and without
    // the picture, Play and Keep.
    Arrive(good.substr(0, good.size() / 2));
    ASSERT_TRUE(Shown("SharedLevel"));
    EXPECT_EQ(Message(), "Le lien est endommagé");
    for (const char* part : {"SharedLevelThumb", "SharedLevelPlayButton", "SharedLevelKeepButton"}) {
        EXPECT_FALSE(Shown(part)) << part;
    }
    EXPECT_EQ(ComponentOf<Button>(Named("SharedLevelCloseButton")).rect.offset.x, 0)
        << "alone, in the middle";
    Click("SharedLevelCloseButton");
    EXPECT_FALSE(Shown("SharedLevel"));
    // Neither the offer nor closing it may write a file.
    EXPECT_TRUE(std::filesystem::is_empty(data.Path()));

    // A board any game plays but with a gap in its edge strip is offered, but not kept.
    EditorBoard gap = Shipped(5);
    // Emptying one cell of the edge strip leaves a board that decodes and can be played, so Play
    // is shown. The refusal comes when Keep is pressed, and the message joins a lead-in with the
    // reason, still in French.
    gap.Set({0, 20}, CellCode::Empty);
    Arrive(ShareZlib::Encode(gap));
    ASSERT_TRUE(Shown("SharedLevelPlayButton"));
    Click("SharedLevelKeepButton");
    EXPECT_EQ(Message(), "Impossible de le garder : La bande de terre le long des bords doit être complète");
    EXPECT_TRUE(std::filesystem::is_empty(data.Path()));
}

TEST_F(SharedLevelOfferTest, TheEditorsShareHandsTheHostTheBoardAndSaysWhetherALinkWasMade) {
    EditorBoard board = Shipped(64);
    board.SetTheme(ThemeKind::Desert);
    // The board goes into the session before the editor scene starts, and the empty name marks it
    // as not saved under one.
    EditorSession::Edit(board, "");
    ASSERT_TRUE(engine.StartScene(EditorSession::kSceneName));
    Step(2);
    for (const bool can : {true, false}) {
        auto app = std::make_unique<SharingApp>(can);
        // Moving the pointer into the engine does not move the app itself, so this reference stays
        // good until the next SetApp. A new app in each round also starts with no records, which
        // is why exactly one is expected.
        const SharingApp& host = *app;
        engine.SetApp(std::move(app));
        Click("EditorShareButton");
        ASSERT_EQ(host.records.size(), 1u);
        ShareCode::Problem problem{};
        // The record must decode to the same board in both rounds, since the host receives it
        // before it answers.
        EXPECT_EQ(ShareCode::BoardOf(host.records[0], &problem), board);
        EXPECT_EQ(ComponentOf<Text>(Named("EditorStatusLine")).text,
                  can ? "Link copied" : "Cannot share here");
    }
    // With no app at all the editor gives the same message as when a host refuses.
    engine.SetApp(nullptr);
    Click("EditorShareButton");
    EXPECT_EQ(ComponentOf<Text>(Named("EditorStatusLine")).text, "Cannot share here");
}
