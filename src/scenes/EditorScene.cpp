/*
 * Builds the level editor as one EditorScreen component and the objects it drives: the board's
 * surfaces and marks, the toolbar, the footer and two cards laid over them. The screen is created
 * before all of these, since the builders store pointers to their objects in it and the buttons
 * call back into it through a Ref. The cards add their panels to the UiFocus as they are built,
 * and the panel for the screen itself follows them. Names lists the editor scenes.
 */
#include "scenes/EditorScene.h"

#include <functional>
#include <memory>
#include <string>

#include "editor/EditorSession.h"
#include "kinds/ThemeKinds.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiBox.h"
#include "platform/UiFlow.h"
#include "render/GapMesh.h"
#include "render/StaticMesh.h"
#include "scenes/SceneSound.h"
#include "scenes/ThemeMaterials.h"
#include "scenes/UiLayer.h"
#include "scenes/VerdictPanel.h"
#include "scenes/WidgetBuilder.h"
#include "services/Localization.h"
#include "ui/EditorScreen.h"
#include "ui/UiFocus.h"
#include "ui/VerdictBox.h"

namespace {
using W = WidgetBuilder;
using L = UiLayer;
using P = UiPalette;
using Tool = EditorTools::Tool;
constexpr float kUnit = W::kUnit;
constexpr float kButtonHeight = 8 * kUnit;
constexpr float kGap = 2 * kUnit;  // a thumb hits only one button
constexpr float kCaptionPadding = kUnit;
constexpr float kToolCaptionSize = 20;  // the longest caption in its slot, three slots across a small phone
// Used twice, as the footer's height and as what the tool area gives up, so a change here keeps
// the two meeting.
constexpr float kFooterHeight = 17 * kUnit;
// Card contents go on kCard + 1 and kCard + 2, above the backdrop, which sits on kCard itself.
constexpr int kCard = L::BandContent + 2;  // a card and its backdrop, over the bars and their captions
constexpr Color kBar{0.05f, 0.08f, 0.15f, 0.9f};
constexpr Color kWarning{1.0f, 0.55f, 0.45f, 1};

MaterialRef Paint(const char* name, const Color& color, float glow = 0) {
    return std::make_shared<const Material>(Material{name, color, glow});
}

// Starts with an empty mesh that no other object shares, so one kind of mark can be redrawn
// without touching the others.
GameObject& AddMarks(Scene& scene, const char* name, const MaterialRef& material) {
    GameObject& marks = scene.CreateObject(name);
    marks.renderer.mesh = std::make_shared<Mesh>();
    marks.renderer.material = material;
    return marks;
}

// The board's surfaces as the game draws them, low so floor and ground line up from above.
void BuildBoard(Scene& scene, EditorScreen& screen) {
    // The materials follow from the scene's name, so each theme's editor scene shows that theme
    // without being told which it is.
    const ThemeMaterials theme = ThemeMaterials::ForScene(scene.Name());
    GameObject& floor = scene.CreateObject("EditorFloor");
    floor.renderer.model = "quad";
    // Calling front() on an empty list is undefined, so a theme without gap materials leaves the
    // floor with none.
    floor.renderer.material = theme.gaps.empty() ? nullptr : theme.gaps.front();  // the open floor in play
    floor.transform.rotation = Quat::AngleAxis(90, {1, 0, 0});
    // The quad is placed by its centre, so half the width and half the height put its corner at
    // the origin.
    floor.transform.position = {EditorBoard::kWidth / 2.0f, 0, EditorBoard::kHeight / 2.0f};
    floor.transform.scale = {EditorBoard::kWidth, EditorBoard::kHeight, 1};
    GameObject& ground = scene.CreateObject("EditorGround");
    ground.renderer.material = theme.up.empty() ? nullptr : theme.up.front();
    StaticMesh& surface = ground.AddComponent<StaticMesh>();
    surface.MeshUP = EditorScreen::kRelief;
    GameObject& walls = scene.CreateObject("EditorWalls");
    walls.renderer.material = theme.gaps.empty() ? nullptr : theme.gaps.front();
    GapMesh& sides = walls.AddComponent<GapMesh>();
    sides.MeshUP = EditorScreen::kRelief;
    screen.ground = &surface;
    screen.walls = &sides;
    screen.gridLines = &AddMarks(scene, "EditorGrid", Paint("editorGrid", {0.05f, 0.06f, 0.08f}));
    screen.faultMarks = &AddMarks(scene, "EditorFaults", Paint("editorFault", {0.95f, 0.2f, 0.15f}, 0.4f));
    screen.cursorMark = &AddMarks(scene, "EditorCursor", Paint("editorCursor", P::kGold, 0.5f));
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    screen.camera = &camera;
}

// One row of the toolbar tables. The name is also the stem of two more object names, and press
// takes the screen as an argument so that a row can be written without capturing it.
struct ToolButton {
    const char* name;
    const char* english;
    const char* key;  // none: the screen writes the caption
    std::function<void(EditorScreen&)> press;
};

// Wraps the button in a slot of fixed size for the flow to place, while the button just fills its
// slot. EditorSaveButton, for one, sits in EditorSaveButtonSlot, and its caption is found as
// EditorSaveButtonLabel, an object that W::AddTextButton is relied on to create. Names therefore
// have to be unique in the scene.
Text& AddButton(Scene& scene, GameObject& bar, EditorScreen& screen, const ToolButton& b) {
    GameObject& slot = scene.CreateObject(std::string(b.name) + "Slot");
    slot.SetParent(&bar);
    slot.AddComponent<UiBox>().rect = W::Centred(0, 0, EditorScreen::kToolWidth, kButtonHeight);
    Button& button = W::AddTextButton(scene, &slot, b.name, W::Fill(), b.english, b.key, L::BandContent,
                                      kToolCaptionSize, kCaptionPadding);
    // The press is copied because b is often a temporary that is gone after this call. The Ref is
    // tested on each click, so a button that outlives the screen does nothing.
    button.onClick.push_back([s = Ref<EditorScreen>(&screen), press = b.press] {
        if (s) {
            press(*s);
        }
    });
    return *scene.Find(std::string(b.name) + "Label")->GetComponent<Text>();
}

// Every tool and command as a button, in the part of the window above the footer; the screen stands
// them in lines across the top or in columns at the left, whichever leaves the board more room.
GameObject& BuildToolbar(Scene& scene, EditorScreen& screen) {
    GameObject& area = scene.CreateObject("EditorToolArea");
    UiBox& room = area.AddComponent<UiBox>();
    // Hung from the top edge at full width, and at full height less the footer's.
    room.rect = {{0.5f, 1}, {0.5f, 1}, {0, 0}, {0, -kFooterHeight}, {1, 1}};
    room.touchSized = true;  // the footer's scale, so the two meet
    GameObject& bar = scene.CreateObject("EditorToolbar");
    bar.SetParent(&area);
    UiFlow& flow = bar.AddComponent<UiFlow>();
    flow.lineHeight = kButtonHeight + kGap;
    flow.gap = kGap;
    flow.packed = true;
    flow.touchSized = true;
    flow.shrinkToFit = true;
    screen.toolbarFace = &W::AddImage(scene, &bar, "EditorToolbarFace", W::Fill(), "", kBar, L::Band);
    const auto tool = [](Tool t) { return [t](EditorScreen& s) { s.Choose(t); }; };
    const std::vector<std::pair<Tool, ToolButton>> tools{
        {Tool::Brush, {"EditorBrushButton", "Brush", "EditorToolBrush", tool(Tool::Brush)}},
        {Tool::Rect, {"EditorRectButton", "Rectangle", "EditorToolRect", tool(Tool::Rect)}},
        {Tool::Line, {"EditorLineButton", "Line", "EditorToolLine", tool(Tool::Line)}},
        {Tool::Fill, {"EditorFillButton", "Fill", "EditorToolFill", tool(Tool::Fill)}},
        {Tool::Enemy, {"EditorEnemyButton", "Ball", "", tool(Tool::Enemy)}},
        {Tool::Erase, {"EditorEraseButton", "Remove", "EditorToolErase", tool(Tool::Erase)}},
    };
    for (const auto& [t, button] : tools) {
        Text& caption = AddButton(scene, bar, screen, button);
        screen.toolCaptions.emplace_back(t, &caption);
        // The enemy caption is kept twice: in the list with the other tools, and on its own
        // because its words, having no key, come from the screen.
        if (t == Tool::Enemy) {
            screen.enemyCaption = &caption;
        }
    }
    // The size and paint captions have no key either, so the screen needs them at hand to write
    // them. The mirror captions are kept as well, though keys supply their words.
    screen.brushCaption = &AddButton(
        scene, bar, screen, {"EditorSizeButton", "Size 1", "", [](EditorScreen& s) { s.NextBrush(); }});
    screen.paintCaption = &AddButton(
        scene, bar, screen, {"EditorPaintButton", "Ground", "", [](EditorScreen& s) { s.SwitchPaint(); }});
    screen.mirrorLeftRightCaption = &AddButton(scene, bar, screen,
                                               {"EditorMirrorLRButton", "Mirror L-R", "EditorMirrorLeftRight",
                                                [](EditorScreen& s) { s.SwitchMirror(true); }});
    screen.mirrorTopBottomCaption = &AddButton(scene, bar, screen,
                                               {"EditorMirrorTBButton", "Mirror T-B", "EditorMirrorTopBottom",
                                                [](EditorScreen& s) { s.SwitchMirror(false); }});
    // Every row here has a key, so the returned captions can be dropped. BuildFocus looks for
    // EditorBackButton by this name, so the two must change together.
    const std::vector<ToolButton> commands{
        {"EditorThemeButton", "Theme", "EditorTheme", [](EditorScreen& s) { s.NextTheme(); }},
        {"EditorUndoButton", "Undo", "EditorUndo", [](EditorScreen& s) { s.Undo(); }},
        {"EditorRedoButton", "Redo", "EditorRedo", [](EditorScreen& s) { s.Redo(); }},
        {"EditorNewButton", "New", "EditorNew", [](EditorScreen& s) { s.NewLevel(); }},
        {"EditorShippedButton", "Open level", "EditorOpenShipped", [](EditorScreen& s) { s.OpenShipped(); }},
        {"EditorSaveButton", "Save", "EditorSave", [](EditorScreen& s) { s.Save(); }},
        {"EditorPlayButton", "Play", "EditorPlay", [](EditorScreen& s) { s.PlayTest(); }},
        {"EditorShareButton", "Share", "ShareButton", [](EditorScreen& s) { s.Share(); }},
        {"EditorVerdictButton", "Bot verdict", "EditorVerdictOpen", [](EditorScreen& s) { s.OpenVerdict(); }},
        {"EditorBackButton", "Back", "BackButton", [](EditorScreen& s) { s.Leave(); }},
    };
    for (const ToolButton& command : commands) {
        AddButton(scene, bar, screen, command);
    }
    return bar;
}

// Read as centres measured from the footer's middle, the three lines fill 3 to 8, -1 to 3 and -8
// to -2 units of a footer reaching from -8.5 to 8.5, so a taller line needs its neighbours moved.
Text& AddLine(Scene& scene, GameObject& footer, const char* name, float y, float height, float size,
              const Color& color) {
    Text& line = W::AddLabel(scene, &footer, name, W::Across(y, 4 * kUnit, height), "", size, L::BandContent);
    line.color = color;
    return line;
}

// The fault that keeps the level from being saved, what the last command did, and the keys.
GameObject& BuildFooter(Scene& scene, EditorScreen& screen) {
    GameObject& footer = scene.CreateObject("EditorFooter");
    UiBox& box = footer.AddComponent<UiBox>();
    box.rect = {{0.5f, 0}, {0.5f, 0}, {0, 0}, {0, kFooterHeight}, {1, 0}};
    box.touchSized = true;
    W::AddImage(scene, &footer, "EditorFooterBand", W::Fill(), "", kBar, L::Band);
    screen.faultLine = &AddLine(scene, footer, "EditorFaultLine", 5.5f * kUnit, 5 * kUnit, 26, P::kText);
    screen.statusLine = &AddLine(scene, footer, "EditorStatusLine", 1 * kUnit, 4 * kUnit, 22, P::kBody);
    Text& legend = AddLine(scene, footer, "EditorLegend", -5 * kUnit, 6 * kUnit, 18, P::kCaption);
    legend.localizationKey = "EditorLegend";
    legend.text =
        "B brush · R rectangle · L line · F fill · 1 size · G ground/open · H V mirror · E enemy · "
        "X remove · M theme · Z undo · Y redo · arrows and C paint · T play · K save";
    screen.legend = &legend;
    return footer;
}

// A card over the editor, on a dimmed backdrop that takes every press: the root and the card in it.
struct Card {
    GameObject& root;
    GameObject& card;
};
// The backdrop and the press catcher hang on the root, not on the card, so they cover the window
// while the card keeps its own size and scale.
Card BuildCard(Scene& scene, const std::string& name, const UiRect& rect) {
    GameObject& root = scene.CreateObject(name);
    W::AddImage(scene, &root, name + "Backdrop", W::Fill(), "", P::kDim, kCard);
    W::AddPressCatcher(scene, &root, name + "PressCatcher", W::Fill(), kCard);
    GameObject& card = scene.CreateObject(name + "Card");
    card.SetParent(&root);
    UiBox& box = card.AddComponent<UiBox>();
    box.rect = rect;
    box.touchSized = true;
    box.shrinkToFit = true;
    return {root, card};
}

GameObject& BuildConfirm(Scene& scene, EditorScreen& screen, UiFocus& focus) {
    auto [root, card] = BuildCard(scene, "EditorConfirm", W::Centred(0, 0, 52 * kUnit, 30 * kUnit));
    W::AddPlate(scene, &card, "EditorConfirmPlate", W::Fill(), kCard + 1);
    W::AddLabel(scene, &card, "EditorConfirmQuestion", W::Centred(0, 6 * kUnit, 46 * kUnit, 10 * kUnit),
                "Leave without saving your changes?", 28, kCard + 2, "EditorLeaveQuestion");
    Button& leave = W::AddTextButton(scene, &card, "EditorLeaveButton",
                                     W::Centred(-12 * kUnit, -7 * kUnit, 21 * kUnit, kButtonHeight), "Leave",
                                     "EditorLeave", kCard + 2, 26, kCaptionPadding);
    leave.onClick.push_back([s = Ref<EditorScreen>(&screen)] {
        if (s) {
            s->GoOnWithoutSaving();
        }
    });
    Button& stay = W::AddTextButton(scene, &card, "EditorStayButton",
                                    W::Centred(12 * kUnit, -7 * kUnit, 21 * kUnit, kButtonHeight), "Stay",
                                    "EditorStay", kCard + 2, 26, kCaptionPadding);
    stay.onClick.push_back([s = Ref<EditorScreen>(&screen)] {
        if (s) {
            s->Stay();
        }
    });
    // Stay is named for both of the panel's buttons, so neither one is the choice that drops the
    // changes.
    focus.panels.push_back({&root, &stay, &stay});
    return root;
}

// The bot's verdict on the board as it is, on a card over the editor with a way back to the board.
GameObject& BuildVerdict(Scene& scene, EditorScreen& screen, UiFocus& focus) {
    // The height adds up from the verdict panel at the top, one gap, and the close button at the
    // bottom, so the two do not overlap.
    auto [root, card] = BuildCard(scene, "EditorVerdict",
                                  W::Centred(0, 0, VerdictPanel::kWidth, VerdictPanel::kHeight + kGap + kButtonHeight));
    // The board is passed as a function, so it is fetched from the session when the verdict needs
    // it instead of being fixed while the scene is built.
    const VerdictBox& verdict = VerdictPanel::Build(
        scene, card, {{0.5f, 1}, {0.5f, 1}, {}, {}, {}}, [] { return EditorSession::Editor().Board(); },
        kCard + 1);
    Button& close = W::AddTextButton(scene, &card, "EditorVerdictCloseButton",
                                     {{0.5f, 0}, {0.5f, 0}, {}, {21 * kUnit, kButtonHeight}}, "Close",
                                     "EditorVerdictClose", kCard + 1, 26, kCaptionPadding);
    close.onClick.push_back([s = Ref<EditorScreen>(&screen)] {
        if (s) {
            s->CloseVerdict();
        }
    });
    focus.panels.push_back({&root, &close, verdict.start});
    return root;
}

// Gives the focus a panel with no root of its own, standing for the screen under the cards.
// Actions are offered to MoveCursor, whose answer is passed back; once the screen is gone the
// answer is false.
void BuildFocus(Scene& scene, EditorScreen& screen, UiFocus& focus) {
    UiFocus::Panel whole{{}, scene.Find("EditorBackButton")->GetComponent<Button>(), {}};
    whole.handles = [s = Ref<EditorScreen>(&screen)](UiAction action) { return s && s->MoveCursor(action); };
    focus.panels.push_back(std::move(whole));
}
}  // namespace

// One editor scene for each row of the theme table, in its order, gathered on the first call and
// then reused.
const std::vector<std::string>& EditorScene::Names() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> names;
        for (const BoardTheme& theme : ThemeKinds::kTable) {
            names.emplace_back(theme.editorScene);
        }
        return names;
    }();
    return kNames;
}

void EditorScene::Build(Scene& scene) {
    scene.CreateObject("Localization").AddComponent<Localization>();  // the editor can be the first scene
    SceneSound::AddEffects(scene);
    GameObject& root = scene.CreateObject("LevelEditor");
    EditorScreen& screen = root.AddComponent<EditorScreen>();
    screen.chosen = P::kGold;
    screen.plain = P::kText;
    screen.warning = kWarning;
    BuildBoard(scene, screen);
    screen.toolbar = &BuildToolbar(scene, screen);
    screen.footer = &BuildFooter(scene, screen);
    UiFocus& focus = scene.CreateObject("UiFocus").AddComponent<UiFocus>();
    screen.confirm = &BuildConfirm(scene, screen, focus);
    screen.verdict = &BuildVerdict(scene, screen, focus);
    // Has to run after BuildToolbar, because it looks up the Back button made there and uses it at
    // once.
    BuildFocus(scene, screen, focus);
}
