#include "scenes/BoardPanels.h"

#include <functional>
#include <string>
#include <vector>

#include "board/BaseMap.h"
#include "editor/EditorSession.h"
#include "kinds/EnemyKinds.h"
#include "kinds/PickupKinds.h"
#include "platform/AppServices.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Scene.h"
#include "platform/UiBox.h"
#include "platform/UiFlow.h"
#include "presentation/SoundBank.h"
#include "scenes/AdLayer.h"
#include "scenes/BoardHud.h"
#include "scenes/UiLayer.h"
#include "scenes/WidgetBuilder.h"
#include "services/GameSettings.h"
#include "services/VideoBntAdmob.h"
#include "ui/GameCmpPanel.h"
#include "ui/GameOverDlg.h"
#include "ui/HelpPanel.h"
#include "ui/HelpScroll.h"
#include "ui/LevelCmpPanel.h"
#include "ui/LevelCmpl.h"
#include "ui/Link.h"
#include "ui/PanelPop.h"
#include "ui/PauseMenu.h"
#include "ui/Star.h"
#include "ui/UiFocus.h"

namespace {
using W = WidgetBuilder;
using L = UiLayer;
using P = UiPalette;
constexpr float kUnit = W::kUnit;
constexpr float kButtonHeight = 8 * kUnit;
constexpr float kTallButtonHeight = 10 * kUnit;  // room for a long caption to take two lines
constexpr float kTitleSize = 44;
constexpr float kBodySize = 26;
constexpr float kSmallSize = 24;
constexpr float kLegendSize = 22;  // the help page's enemy and pickup lines

// Each panel draws on four layers from its base: backdrop, plate, content, and what pops over it.

constexpr Color kStarSlot{1, 1, 1, 0.12f};
constexpr Color kPrimary{0.0f, 0.62f, 0.45f, 1};  // bluish green: the way on
constexpr Color kSecondary = P::kBlue;
constexpr Color kReward = P::kOrange;
constexpr Color kWhite{1, 1, 1, 1};

constexpr float kRowHeight = kButtonHeight + 2 * kUnit;  // a line of a row of buttons
constexpr float kWindowMargin = 4 * kUnit;               // kept clear round a card on a narrow window
constexpr float kShadowMargin = 4 * kUnit;
constexpr float kTextMargin = 8 * kUnit;  // what a text spanning the card keeps clear of its edges

// One panel under construction: its root (whose visibility is the panel's), a dimmed backdrop and a
// card that scales in, grown for a thumb on a small window; the plate and content are laid out in the
// card, which keeps its width on a wide window and follows a narrow one, and shrinks to fit a low one.
class PanelBuilder {
public:
    // A card whose contents cannot follow a narrow window keeps its width and shrinks to fit it.
    enum class Width { FollowsWindow, Fixed };

    PanelBuilder(Scene& in, const std::string& name, int baseLayer, float width, float height,
                 Width follows = Width::FollowsWindow)
        : scene(in), root(in.CreateObject(name)), card(in.CreateObject(name + "Card")), layer(baseLayer) {
        Image& dim = W::AddImage(scene, &root, name + "Backdrop", W::Fill(), "", P::kDim, layer);
        // Nothing under the panel takes a press, such as the HUD's pause button.
        W::AddPressCatcher(scene, &dim.Object(), name + "PressCatcher", W::Fill(), layer);
        card.SetParent(&root);
        box = &card.AddComponent<UiBox>();
        box->rect = W::Across(0, kWindowMargin, height + kShadowMargin);  // with the shadow
        box->maxWidth = width + kShadowMargin;
        if (follows == Width::Fixed) {
            box->rect = W::Centred(0, 0, box->maxWidth, box->rect.size.y);
        }
        box->shrinkToFit = true;
        box->touchSized = true;  // big enough for a thumb on a small window, as far as it fits
        pop = &card.AddComponent<PanelPop>();
        Icon("Shadow", "shadow", P::kShadow, W::Across(-kUnit, 0, height + kShadowMargin), 1);
        W::AddPlate(scene, &card, "Plate", W::Across(0, kShadowMargin, height), layer + 1);
        for (const ObjectRef& child : card.transform.children) {
            spanning.emplace_back(child.Get()->GetComponent<Widget>());  // the shadow, the plate and its rim
        }
    }

    // A line of text; `key` names its text in the sheets (none for numbers), `text` is the English.
    // Without a width it spans the plate, less a margin.
    Text& Label(const std::string& name, const char* key, const std::string& text, float y, float size,
                const Color& color, float width = 0, float x = 0, Text::Align align = Text::Align::Center) {
        const UiRect rect =
            width > 0 ? W::Centred(x, y, width, size * 1.6f) : W::Across(y, kTextMargin, size * 1.6f);
        Text& label = W::AddLabel(scene, &card, name, rect, text, size, layer + 2, key, color);
        label.align = align;
        return label;
    }
    // A row of buttons across the card that stacks into more lines where the card is too narrow for it;
    // the card grows to hold them.
    GameObject& Row(const std::string& name, float y) {
        GameObject& row = scene.CreateObject(name);
        row.SetParent(&card);
        UiFlow& flow = row.AddComponent<UiFlow>();
        flow.rect = W::Across(y, kTextMargin - kUnit, kRowHeight);
        flow.lineHeight = kRowHeight;
        flow.gap = kUnit / 2;
        box->stackingRow = &row;
        return row;
    }
    // A button of a row, at `along` of its line (0 its left end, 1 its right).
    Button& RowButton(GameObject& row, const std::string& name, float along, float width, const char* icon,
                      const char* key, const std::string& caption, const Color& face,
                      std::function<void()> action) {
        GameObject& slot = scene.CreateObject(name + "Slot");
        slot.SetParent(&row);
        slot.AddComponent<UiBox>().rect = {{along, 0.5f}, {along, 0.5f}, {0, 0}, {width, kButtonHeight}};
        return AddButton(name, W::Fill(), icon, key, caption, face, std::move(action), &slot);
    }
    Image& Icon(const std::string& name, const char* sprite, const Color& color, const UiRect& rect,
                int above = 2, GameObject* parent = nullptr) {
        return W::AddImage(scene, parent ? parent : &card, name, rect, sprite, color, layer + above);
    }
    // A raised pill with an icon at its left and a caption, pressing which runs `action`; on the card
    // unless it has a parent of its own.
    Button& AddButton(const std::string& name, const UiRect& rect, const char* icon, const char* key,
                      const std::string& caption, const Color& face, std::function<void()> action,
                      GameObject* parent = nullptr) {
        Image& pill = Icon(name, "pill", face, rect, 2, parent);
        Button& button = W::AddPress(pill);
        if (action) {
            button.onClick.push_back(std::move(action));
        }
        const float iconSize = 4 * kUnit;
        const UiRect iconRect{{0, 0.5f}, {0.5f, 0.5f}, {2 * kUnit + iconSize / 2, 0}, {iconSize, iconSize}};
        W::AddImage(scene, &pill.Object(), name + "Icon", iconRect, icon, kWhite, layer + 3);
        // The rest of the pill, right of the icon.
        UiRect textRect = W::Fill(iconSize + 3 * kUnit);
        textRect.offset.x = (iconSize + kUnit) / 2;
        W::AddLabel(scene, &pill.Object(), name + "Caption", textRect, caption, W::kButtonTextSize, layer + 3,
                    key, kWhite);
        return button;
    }
    // A part of the plate that is not always offered: the panel closes up over it while it is hidden.
    void FoldBand(GameObject& band, float height) {
        pop->foldingBand = &band;
        pop->bandHeight = height;
    }
    // Hidden until its board shows it.
    GameObject& Finish() {
        root.SetActive(false);
        return root;
    }
    GameObject& Root() { return root; }
    // What a page that lays itself out anew moves: the card's box and what spans its height.
    void Frame(HelpScroll& page) const {
        page.card = box;
        page.spans = spanning;
    }

private:
    Scene& scene;
    GameObject& root;
    GameObject& card;
    UiBox* box = nullptr;
    std::vector<Ref<Widget>> spanning;
    PanelPop* pop = nullptr;
    int layer;
};

Button& BuildPause(Scene& scene, BaseMap& map, UiFocus& focus) {
    PanelBuilder panel(scene, "PausePanel", L::Panel, 56 * kUnit, 46 * kUnit);
    panel.Label("PauseTitle", "PauseTitle", "Paused", 17 * kUnit, kTitleSize, P::kText);
    const float w = 40 * kUnit;
    Button& resume =
        panel.AddButton("ContinueButton", W::Centred(0, 6 * kUnit, w, kButtonHeight), "play",
                        "ContinueButton", "Continue", kPrimary, [&map] { map.Pause_ContinueLevel(); });
    panel.AddButton("PauseReplayButton", W::Centred(0, -5 * kUnit, w, kButtonHeight), "replay",
                    "ReplayButton", "Replay", kSecondary, [&map] { map.Pause_ReplayLevel(); });
    panel.AddButton("PauseLevelSelectButton", W::Centred(0, -16 * kUnit, w, kButtonHeight), "arrowLeft",
                    "LevelSelectButton", "Level select", kSecondary, [&map] { map.Pause_LevelSelect(); });
    PauseMenu& menu = panel.Root().AddComponent<PauseMenu>();
    menu.ui = &panel.Finish();
    map.pausePanel = &menu;
    focus.panels.push_back({menu.ui, &resume, &resume, &resume});
    return resume;
}

// The stars sit on faint slots, so an unearned one still shows where it would have been.
void BuildStars(PanelBuilder& panel, LevelCmpl& complete) {
    const float xs[3] = {-18 * kUnit, 0, 18 * kUnit};
    const float ys[3] = {9 * kUnit, 11 * kUnit, 9 * kUnit};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const float size = i == 1 ? 16 * kUnit : 13 * kUnit;
        panel.Icon("StarSlot" + n, "star", kStarSlot, W::Centred(xs[i], ys[i], size, size));
        Image& picture = panel.Icon("Star" + n, "star", P::kGold, W::Centred(xs[i], ys[i], 0, 0), 3);
        Star& star = picture.Object().AddComponent<Star>();
        star.picture = &picture;
        star.fullSize = {size, size};
        star.earnStar_Clip = SoundBank::Shared().star;
        star.PointsText = &panel.Label("StarPoints" + n, "", "", ys[i] - size / 2 - 2 * kUnit, kSmallSize,
                                       P::kGold, 14 * kUnit, xs[i]);
        complete.Stars.push_back(&star);
    }
}

// The way on at the right end of the row; on a narrow card replay stacks under the other two.
void BuildLevelComplete(Scene& scene, BaseMap& map, UiFocus& focus) {
    PanelBuilder panel(scene, "LevelCompletePanel", L::Panel, 80 * kUnit, 61 * kUnit);
    panel.Label("LevelCompleteTitle", "LevelCompleteTitle", "Level complete!", 25 * kUnit, kTitleSize,
                P::kText);
    LevelCmpl& complete = panel.Root().AddComponent<LevelCmpl>();
    panel.Root().AddComponent<LevelCmpPanel>();
    BuildStars(panel, complete);
    const float scoreY = -5.5f * kUnit;
    panel.Icon("ScoreIcon", "coin", P::kGold, W::Centred(-12 * kUnit, scoreY, 5 * kUnit, 5 * kUnit));
    complete.ScoreText = &panel.Label("LevelCompleteScore", "", "0", scoreY, kTitleSize, P::kText, 24 * kUnit,
                                      4 * kUnit, Text::Align::Left);
    // Clear of the score above it and of the row below it.
    Button& rate = panel.AddButton("RateButton", W::Centred(0, -14.5f * kUnit, 38 * kUnit, kButtonHeight),
                                   "star", "RateButton", "Rate the game", kReward, [&map] { map.RateApp(); });
    GameObject& row = panel.Row("LevelCompleteButtons", -24.5f * kUnit);
    const float w = 25 * kUnit;
    Button& levels = panel.RowButton(row, "LevelCompleteLevelSelectButton", 0, w, "arrowLeft", "LevelsButton",
                                     "Levels", kSecondary, [&map] { map.LevCompl_LevelSelect(); });
    Button& next = panel.RowButton(row, "NextLevelButton", 1, w, "arrow", "NextButton", "Next", kPrimary,
                                   [&map] { map.LevCompl_PlayNextLevel(); });
    panel.RowButton(row, "LevelCompleteReplayButton", 0.5f, w, "replay", "ReplayButton", "Replay", kSecondary,
                    [&map] { map.LevCompl_ReplayLevel(); });
    complete.rateButton = &rate.Object();
    rate.Object().SetActive(false);
    complete.ui = &panel.Finish();
    map.levelComplPanel = &complete;
    focus.panels.push_back({complete.ui, &levels, &next});
}

// The video's band closes up while no video is offered.
void BuildGameOver(Scene& scene, BaseMap& map, UiFocus& focus, const BoardHud& hud) {
    PanelBuilder panel(scene, "GameOverPanel", L::Panel, 82 * kUnit, 52 * kUnit);
    panel.Label("GameOverTitle", "GameOverTitle", "Game over", 20 * kUnit, kTitleSize, P::kText);
    Text& cause =
        panel.Label("GameOverReason", "GameOverNoLives", "Out of lives.", 13 * kUnit, kBodySize, P::kBody);
    Button& video =
        panel.AddButton("RewardedVideoButton", W::Across(kUnit, 14 * kUnit, kTallButtonHeight), "play",
                        "RewardedVideoButton", "Watch a video: +1 life, full clock", kReward, nullptr);
    video.Object().AddComponent<VideoBntAdmob>();
    panel.FoldBand(video.Object(), 15 * kUnit);
    const float w = 25 * kUnit;
    const float y = -14 * kUnit;
    Button& replay =
        panel.AddButton("GameOverReplayButton", W::Centred(-14 * kUnit, y, w, kButtonHeight), "replay",
                        "ReplayButton", "Replay", kPrimary, [&map] { map.GO_ReplayLevel(); });
    Button& levels =
        panel.AddButton("GameOverLevelSelectButton", W::Centred(14 * kUnit, y, w, kButtonHeight), "arrowLeft",
                        "LevelsButton", "Levels", kSecondary, [&map] { map.GO_LevelSelect(); });
    GameOverDlg& dialog = panel.Root().AddComponent<GameOverDlg>();
    if (hud.message) {
        dialog.GameOverText = &hud.message->Object();
    }
    dialog.videoButton = &video.Object();
    dialog.causeText = &cause;
    dialog.ui = &panel.Finish();
    map.goPanel = &dialog;
    focus.panels.push_back({dialog.ui, &levels, &replay});
}

// The title has room for two lines, as it takes on a narrow card.
void BuildGameComplete(Scene& scene, BaseMap& map, UiFocus& focus) {
    PanelBuilder panel(scene, "GameCompletePanel", L::GameComplete, 84 * kUnit, 54 * kUnit);
    panel.Icon("GameCompleteStar", "star", P::kGold, W::Centred(0, 19 * kUnit, 10 * kUnit, 10 * kUnit));
    Text& title = panel.Label("GameCompleteTitle", "GameCompleteTitle", "All 90 levels captured!", 7 * kUnit,
                              kTitleSize, P::kText);
    title.rect.size.y = 14 * kUnit;
    Text& lap =
        panel.Label("GameCompleteText", "GameCompleteText",
                    "Enjoy the victory lap – the fireworks are for you.", -4.5f * kUnit, kBodySize, P::kBody);
    lap.rect.size.y = 8 * kUnit;  // two lines
    Button& levels = panel.AddButton(
        "GameCompleteLevelSelectButton", W::Centred(0, -17 * kUnit, 36 * kUnit, kButtonHeight), "arrowLeft",
        "LevelSelectButton", "Level select", kPrimary, [&map] { map.GameCompl_LevelSelect(); });
    GameCmpPanel& complete = panel.Root().AddComponent<GameCmpPanel>();
    complete.ui = &panel.Finish();
    map.gComplPanel = &complete;
    focus.panels.push_back({complete.ui, &levels, &levels});
}

// One line a kind: its icon in its board colour, its name and what it does.
template <class Table>
void HelpColumn(PanelBuilder& panel, std::vector<HelpScroll::Row>& rows, const std::string& prefix,
                const char* headingKey, const std::string& heading, const Table& kinds, float x, float top) {
    rows.push_back({&panel.Label(prefix + "Heading", headingKey, heading, top, kBodySize, P::kGold, 56 * kUnit,
                                 x + 29 * kUnit, Text::Align::Left)});
    float y = top;
    int n = 0;
    for (const Kind& kind : kinds) {
        y -= 5.5f * kUnit;
        const std::string line = prefix + std::to_string(++n);
        const std::string icon(kind.icon);
        const std::string key(kind.helpKey);
        const std::string whatKey = key + "Text";
        Image& picture = panel.Icon(line + "Icon", icon.c_str(), kind.colour,
                                    W::Centred(x + 3 * kUnit, y, kind.iconSize, kind.iconSize));
        Text& name = panel.Label(line + "Name", key.c_str(), std::string(kind.helpName), y, kLegendSize,
                                 P::kText, 21 * kUnit, x + 17.5f * kUnit, Text::Align::Left);
        Text& what = panel.Label(line + "Text", whatKey.c_str(), std::string(kind.helpText), y, kLegendSize,
                                 P::kBody, 41 * kUnit, x + 49.5f * kUnit, Text::Align::Left);
        rows.push_back({&what, &picture, &name});
    }
}

void BuildHelp(Scene& scene, BaseMap& map, UiFocus& focus) {
    const BoardPanels::HelpPage page =
        BoardPanels::BuildHelpPage(scene, {"HelpPanel", L::Help, "CloseHelpButton", "check", "GotItButton",
                                           "Got it", [&map] { map.CloseHelp(); }});
    HelpPanel& help = page.root->AddComponent<HelpPanel>();
    help.ui = page.root;
    map.helpPanel = &help;
    focus.AddTopmost(page.FocusPanel());
}

void BuildStoreLink(Scene& scene, BaseMap& map) {
    GameObject& o = scene.CreateObject("StoreLink");
    InputField& field = o.AddComponent<InputField>();
    field.text = GameSettings::Current().storeRatingLink;
    o.SetActive(false);  // holds the address; never drawn
    Link& link = o.AddComponent<Link>();
    link.Field = &field;
    map.storeLink = &link;
}
}  // namespace

UiFocus::Panel BoardPanels::HelpPage::FocusPanel() const {
    UiFocus::Panel panel{root, close, close};
    panel.handles = [page = Ref<HelpScroll>(scroll)](UiAction action) { return page && page->Handle(action); };
    return panel;
}

BoardPanels::HelpPage BoardPanels::BuildHelpPage(Scene& scene, const HelpPageSetup& setup) {
    PanelBuilder panel(scene, setup.name, setup.layer, 148 * kUnit, 86 * kUnit, PanelBuilder::Width::Fixed);
    std::vector<HelpScroll::Row> rows;
    rows.push_back({&panel.Label("HelpTitle", "HowToPlay", "How to play", 38 * kUnit, kTitleSize, P::kText)});
    Text& rules =
        panel.Label("HelpText", "HelpText",
                    "Steer the cutter over the open floor to lay a trail; back on the ground, every "
                    "enemy-free area you cut off fills in. Fill 75% before the clock runs out. You lose "
                    "a life when an enemy hits the cutter or the cutter runs into its own trail. An enemy "
                    "on the trail lights it like a fuse: reach the ground before the flame reaches you. "
                    "Bombs fall from the sky onto the ground and the cutter.",
                    23.5f * kUnit, kBodySize, P::kBody, 140 * kUnit);
    rules.rect.size.y = 21 * kUnit;  // five lines, at any size the page is drawn
    rows.push_back({&rules});
    HelpColumn(panel, rows, "HelpEnemy", "HelpEnemiesHeading", "Enemies", EnemyKinds::kTable, -72 * kUnit,
               10 * kUnit);
    HelpColumn(panel, rows, "HelpPickup", "HelpPickupsHeading", "Pickups", PickupKinds::kTable, kUnit,
               10 * kUnit);
    // In a page Tab belongs to the browser, so the page's keys are told apart.
    const AppServices* app = scene.GetEngine().GetApp();
    const bool inPage = app && app->InPage();
    rows.push_back({&panel.Label(
        "HelpKeys", inPage ? "HelpKeysPage" : "HelpKeys",
        inPage ? "Swipe or use the arrow keys to steer.  Esc pauses.  With the game in focus, the "
                 "arrows, Enter and Esc work the panels."
               : "Swipe or use the arrow keys to steer.  Esc pauses.  Tab and Enter work the panels.",
        -31.5f * kUnit, kSmallSize, P::kBody, 140 * kUnit)});
    // Two units clear of the plate's edge, so the focus ring stays on the plate.
    Button& close =
        panel.AddButton(setup.closeName, W::Centred(0, -37.5f * kUnit, 32 * kUnit, 7 * kUnit),
                        setup.closeIcon, setup.closeKey, setup.closeCaption, kPrimary, setup.close);
    HelpScroll& page = panel.Root().AddComponent<HelpScroll>();
    page.rows = std::move(rows);
    panel.Frame(page);
    page.close = &close;
    return {&panel.Finish(), &close, &page};
}

namespace {
// A play-test of the player's own level: Escape leaves the board at once, back to where it was opened
// from, while the pause key still pauses. No control takes the focus, so none wears its ring in play.
void BuildPlayTestWayBack(Scene& scene, BaseMap& map, UiFocus& focus, Button* pause) {
    GameObject& object = scene.CreateObject("PlayTestBack");
    Button& back = object.AddComponent<Button>();  // no face, no size: pressed by Escape only
    back.onClick.push_back([m = Ref<BaseMap>(&map)] {
        if (m) {
            m->ToMenu();
        }
    });
    UiFocus::Panel board{{}, &back, {}, pause};
    board.entry = [] { return nullptr; };
    board.handles = [](UiAction action) { return action != UiAction::Back; };
    focus.panels.push_back(std::move(board));
}
}  // namespace

void BoardPanels::Build(Scene& scene, BaseMap& map, const BoardHud& hud) {
    UiFocus& focus = scene.CreateObject("UiFocus").AddComponent<UiFocus>();
    BuildHelp(scene, map, focus);
    BuildGameComplete(scene, map, focus);
    BuildLevelComplete(scene, map, focus);
    BuildGameOver(scene, map, focus, hud);
    BuildPause(scene, map, focus);
    BuildStoreLink(scene, map);
    if (Button* pause = hud.pause) {
        pause->onClick.push_back([&map] { map.ShowGUIPanel(); });
        focus.pauseButton = pause;
    }
    if (EditorSession::Playing()) {
        BuildPlayTestWayBack(scene, map, focus, hud.pause);
    }
    AdLayer::AddToFocus(scene, focus);
}
