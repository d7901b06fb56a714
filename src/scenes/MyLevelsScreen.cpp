/*
 * Creates the page's objects once and stores references to them in a MyLevelsPanel, whose methods
 * the buttons, tiles and keys then call. The panel comes first because the press handlers bind to
 * it, and the card next because the tiles and pills go into the two flows it stores in the panel.
 * Press and key handlers hold the panel as a Ref and test it before use. The page joins the focus
 * before its two ask panels, which are added as topmost, and everything is left inactive at the
 * end.
 */
#include "scenes/MyLevelsScreen.h"

#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiBox.h"
#include "platform/UiFlow.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/SceneValues.h"
#include "scenes/UiLayer.h"
#include "scenes/WidgetBuilder.h"
#include "ui/MyLevelsPanel.h"
#include "ui/TextField.h"
#include "ui/UiFocus.h"

namespace {
using W = WidgetBuilder;
using L = UiLayer;
using P = UiPalette;
constexpr float kUnit = W::kUnit;
constexpr float kLine = 12 * kUnit;  // a row of tiles and a thumb's clearance to the next
constexpr float kGap = 2 * kUnit;    // a thumb's clearance between neighbours
constexpr float kTileW = 28 * kUnit;
// One unit less than kLine, the line height of the tiles' flow.
constexpr float kTileH = 11 * kUnit;
constexpr float kPill = 20 * kUnit;
constexpr float kPillH = 8 * kUnit;
constexpr float kAskPill = 24 * kUnit;
constexpr float kCaptionSize = 24;
constexpr Color kChosen{0.26f, 0.40f, 0.62f, 1};

using Action = void (MyLevelsPanel::*)();

// What a press does to the page, while it is there.
std::function<void()> Calls(MyLevelsPanel& panel, Action action) {
    // The callback outlives this call, so it keeps a Ref and a copy of the member pointer, and
    // looks the panel up at each press.
    return [p = Ref<MyLevelsPanel>(&panel), action] {
        if (MyLevelsPanel* page = p.Get()) {
            (page->*action)();
        }
    };
}

// An item of the page's flow: a box of its own on a line.
GameObject& AddItem(Scene& scene, GameObject& flow, const std::string& name, const UiRect& rect) {
    // The flow places this box, and the widgets parented to it fill it, so moving or hiding the
    // item takes its contents along.
    GameObject& item = scene.CreateObject(name);
    item.SetParent(&flow);
    item.AddComponent<UiBox>().rect = rect;
    return item;
}

// The last pair stretches the box to its parent's width and the negative size takes kGap off
// either side: a flow 148 units wide gives a line of 144. The default height is 12 - 2 = 10 units.
UiRect WholeLine(float height = kLine - kGap) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-2 * kGap, height}, {1, 0}};
}

// The flow's pills and the ask cards' pills both come through here, so they share one caption size
// and one way of calling the panel. The handler is appended to onClick, which holds a list.
Button& AddPill(Scene& scene, GameObject& parent, const std::string& name, const UiRect& rect,
                const char* caption, const char* key, int layer, MyLevelsPanel& panel, Action action) {
    Button& button = W::AddTextButton(scene, &parent, name, rect, caption, key, layer, kCaptionSize, kUnit);
    button.onClick.push_back(Calls(panel, action));
    return button;
}

// A pill on a slot of the page's flow.
Button& AddFlowPill(Scene& scene, GameObject& flow, const std::string& name, const char* caption,
                    const char* key, MyLevelsPanel& panel, Action action) {
    // The pill fills a slot of its own, so the slot is the pill's parent; Build relies on that
    // when it collects the actions.
    GameObject& slot = AddItem(scene, flow, name + "Slot", W::Centred(0, 0, kPill, kPillH));
    return AddPill(scene, slot, name, W::Fill(), caption, key, L::MyLevelsContent, panel, action);
}

// The index counts tiles on the page from 0, while object names count from 1: index 4 makes
// MyLevelTile5. The texts start empty and the picture gets no sprite here; the returned Tile
// carries the references through which the panel can fill them.
MyLevelsPanel::Tile AddTile(Scene& scene, GameObject& flow, MyLevelsPanel& panel, int index) {
    const std::string name = "MyLevelTile" + std::to_string(index + 1);
    GameObject& item = AddItem(scene, flow, name + "Slot", W::Centred(0, 0, kTileW, kTileH));
    Image& plate = W::AddImage(scene, &item, name, W::Fill(), "panel", P::kTile, L::MyLevelsContent);
    // Choose gets the tile's place on the page, which must stay equal to its position in
    // panel.tiles; Build keeps them equal by adding the tiles in index order.
    W::AddPress(plate).onClick.push_back([p = Ref<MyLevelsPanel>(&panel), index] {
        if (p) {
            p->Choose(index);
        }
    });
    GameObject& tile = plate.Object();
    MyLevelsPanel::Tile view;
    view.root = &item;
    view.plate = &plate;
    // Offsets run from the tile's centre, with 14 units to either edge. The picture spans -13 to
    // -3 and the name -2.75 to 13.25, so a wider picture would run into the name.
    view.thumb = &W::Add<Image>(scene, &tile, name + "Thumb",
                                W::Centred(-8 * kUnit, 0, 10 * kUnit, 7.5f * kUnit), L::MyLevelsTileContent);
    // Two lines, so a longer name wraps before it is cut.
    Text& title = W::AddLabel(scene, &tile, name + "Name",
                              W::Centred(5.25f * kUnit, 1.75f * kUnit, 16 * kUnit, 6 * kUnit), "", 19,
                              L::MyLevelsTileContent);
    title.align = Text::Align::Left;
    view.name = &title;
    // Stars and score share a line below the name. The score's box reaches up to -3.4 + 1.5 = -1.9
    // units, under the name's lower edge at 1.75 - 3 = -1.25.
    W::AddStarRow(scene, tile, name, -1.5f * kUnit, -3.4f * kUnit, 2.2f * kUnit, L::MyLevelsTileContent,
                  view.stars);
    Text& score = W::AddLabel(scene, &tile, name + "Score",
                              W::Centred(9.5f * kUnit, -3.4f * kUnit, 7 * kUnit, 3 * kUnit), "", 20,
                              L::MyLevelsTileContent);
    score.color = P::kCaption;
    view.score = &score;
    return view;
}

// The step is -1 for the previous page and 1 for the next. The slot is returned, not the button,
// so the panel holds the whole item of the flow.
ObjectRef AddArrow(Scene& scene, GameObject& flow, const std::string& name, const char* icon, int by,
                   MyLevelsPanel& panel) {
    GameObject& slot = AddItem(scene, flow, name + "Slot", W::Centred(0, 0, kPillH, kPillH));
    Button& arrow = W::AddIconButton(scene, &slot, name, W::Fill(), icon, L::MyLevelsContent);
    arrow.onClick.push_back([p = Ref<MyLevelsPanel>(&panel), by] {
        if (p) {
            p->TurnPage(by);
        }
    });
    return &slot;
}

// Creates the arrows and the page number as neighbours in the flow, after the actions and before
// Back. The panel keeps the arrows' slots but the number's Text itself, since that is what it has
// to write to.
void AddPager(Scene& scene, GameObject& flow, MyLevelsPanel& panel) {
    panel.prevButton = AddArrow(scene, flow, "MyLevelsPrevButton", "arrowLeft", -1, panel);
    GameObject& slot = AddItem(scene, flow, "MyLevelsPageSlot", W::Centred(0, 0, 10 * kUnit, kPillH));
    Text& page = W::AddLabel(scene, &slot, "MyLevelsPage", W::Fill(), "", 24, L::MyLevelsContent);
    page.color = P::kCaption;
    panel.pageText = &page;
    panel.nextButton = AddArrow(scene, flow, "MyLevelsNextButton", "arrow", 1, panel);
}

// The dimmed window behind a panel, which takes the presses meant for what lies under it.
GameObject& AddCover(Scene& scene, GameObject* parent, const std::string& name, int layer) {
    // The card is parented to this root as well, so one SetActive call shows or hides the dimming,
    // the press catcher and the card together.
    GameObject& root = scene.CreateObject(name);
    root.SetParent(parent);
    W::AddImage(scene, &root, name + "Backdrop", W::Fill(), "", P::kDim, layer);
    W::AddPressCatcher(scene, &root, name + "PressCatcher", W::Fill(), layer);
    return root;
}

// A card as wide as the window allows, up to its own width, big enough for a thumb.
GameObject& AddCard(Scene& scene, GameObject& root, const std::string& name, float width, float height) {
    // The box takes the window's width less 4 units, capped at the given width: with 90 asked for,
    // a window of 80 units gives 76 and one of 100 gives 90.
    GameObject& card = scene.CreateObject(name + "Card");
    card.SetParent(&root);
    UiBox& box = card.AddComponent<UiBox>();
    box.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-2 * kGap, height}, {1, 0}};
    box.maxWidth = width;
    box.touchSized = true;
    box.shrinkToFit = true;
    W::AddPlate(scene, &card, name + "Plate", W::Fill(), L::MyLevelsAsk, P::kSolidPlate);
    return card;
}

// Positions run from the card's centre. Pills 24 units wide at -13 and 13 span -25 to -1 and 1 to
// 25, which leaves a kGap of 2 between them.
Button& AddAskPill(Scene& scene, GameObject& card, const std::string& name, float x, float y,
                   const char* caption, const char* key, MyLevelsPanel& panel, Action action) {
    return AddPill(scene, card, name, W::Centred(x, y, kAskPill, kPillH), caption, key, L::MyLevelsAskContent,
                   panel, action);
}

// One card serves both renaming and copying, and its message line starts empty. The field, message
// and titles are handed over through panel.naming.
void BuildNaming(Scene& scene, GameObject& page, MyLevelsPanel& panel, UiFocus& focus) {
    GameObject& root = AddCover(scene, &page, "MyLevelsName", L::MyLevelsAsk);
    GameObject& card = AddCard(scene, root, "MyLevelsName", 90 * kUnit, 44 * kUnit);
    MyLevelsPanel::NameAsk& naming = panel.naming;
    naming.root = &root;
    // Both titles take the same place, so no more than one should be active at a time. Each has
    // its own key and is stored as an object of its own through the pointer in the last column.
    // The first entry spells out std::tuple to fix the element type for the braces after it.
    for (auto [name, caption, key, title] :
         {std::tuple{"MyLevelsRenameTitle", "Rename the level", "MyLevelsRenameTitle", &naming.renameTitle},
          {"MyLevelsCopyTitle", "Name the copy", "MyLevelsCopyTitle", &naming.copyTitle}}) {
        *title = &W::AddLabel(scene, &card, name, W::Across(17.5f * kUnit, 6 * kUnit, 5 * kUnit), caption, 30,
                              L::MyLevelsAskContent, key)
                      .Object();
    }
    Image& face = W::AddImage(scene, &card, "MyLevelsNameField", W::Across(9 * kUnit, 6 * kUnit, 8 * kUnit),
                              "panel", P::kTile, L::MyLevelsAskContent);
    // The image, the press and the text field share one object; the typed text is a child, one
    // layer above the face.
    TextField& field = face.Object().AddComponent<TextField>();
    field.press = &W::AddPress(face);
    Text& typed = W::AddLabel(scene, &face.Object(), "MyLevelsNameText", W::Fill(3 * kUnit, kUnit), "", 24,
                              L::MyLevelsAskContent + 1);
    typed.align = Text::Align::Left;
    field.label = &typed;
    naming.field = &field;
    Text& message =
        W::AddLabel(scene, &card, "MyLevelsNameMessage", W::Across(-2.5f * kUnit, 6 * kUnit, 12 * kUnit), "",
                    22, L::MyLevelsAskContent);
    message.color = P::kGold;
    naming.message = &message;
    AddAskPill(scene, card, "MyLevelsNameOkButton", -13 * kUnit, -15 * kUnit, "OK", "MyLevelsOk", panel,
               &MyLevelsPanel::AcceptName);
    Button& cancel = AddAskPill(scene, card, "MyLevelsNameCancelButton", 13 * kUnit, -15 * kUnit, "Cancel",
                                "MyLevelsCancel", panel, &MyLevelsPanel::CancelName);
    UiFocus::Panel keys{&root, &cancel, Ref<Widget>(field.press.Get())};
    // The result tells whether the key was used. Accept is tested before the field sees the
    // action, so Enter on the focused field takes the name; with the focus elsewhere, or for
    // another action, the field decides. If the field or the panel is gone, the answer is false.
    keys.handles = [f = Ref<TextField>(&field), p = Ref<MyLevelsPanel>(&panel)](UiAction action) {
        if (!f || !p) {
            return false;
        }
        if (action == UiAction::Accept && f->press && f->press->focused) {
            p->AcceptName();  // Enter in the field takes the name
            return true;
        }
        return f->Handle(action);
    };
    // Moving hands the handler and references over, so keys must be complete by now and not be
    // used afterwards.
    focus.AddTopmost(std::move(keys));
    root.SetActive(false);
}

// One card serves the delete question and the plain notice, so its text starts empty and its three
// buttons are stored as objects that can be switched one by one.
void BuildAsking(Scene& scene, GameObject& page, MyLevelsPanel& panel, UiFocus& focus) {
    GameObject& root = AddCover(scene, &page, "MyLevelsAsk", L::MyLevelsAsk);
    GameObject& card = AddCard(scene, root, "MyLevelsAsk", 84 * kUnit, 32 * kUnit);
    MyLevelsPanel::Ask& asking = panel.asking;
    asking.root = &root;
    asking.message = &W::AddLabel(scene, &card, "MyLevelsAskText",
                                  W::Across(6 * kUnit, 6 * kUnit, 16 * kUnit), "", 24, L::MyLevelsAskContent);
    asking.confirm = &AddAskPill(scene, card, "MyLevelsDeleteConfirmButton", -13 * kUnit, -9 * kUnit,
                                 "Delete", "MyLevelsDelete", panel, &MyLevelsPanel::ConfirmDelete)
                          .Object();
    Button& cancel = AddAskPill(scene, card, "MyLevelsDeleteCancelButton", 13 * kUnit, -9 * kUnit, "Cancel",
                                "MyLevelsCancel", panel, &MyLevelsPanel::CloseAsk);
    asking.cancel = &cancel.Object();
    // Centred, this pill spans -12 to 12 units and would overlap both Delete and Cancel, so it has
    // to be shown without them.
    Button& ok = AddAskPill(scene, card, "MyLevelsAskOkButton", 0, -9 * kUnit, "OK", "MyLevelsOk", panel,
                            &MyLevelsPanel::CloseAsk);
    asking.ok = &ok.Object();
    // Escape keeps the level: it cancels the question, or closes the notice.
    UiFocus::Panel keys{&root, {}, {}};
    // Chosen when asked, as the buttons change with the use: Cancel while it is active, otherwise
    // OK. Delete is never the entry, so a key pressed in haste does not land on it.
    keys.entry = [c = Ref<Button>(&cancel), o = Ref<Button>(&ok)]() -> Widget* {
        return c && c->Object().IsActive() ? c.Get() : o.Get();
    };
    // No fixed button is given to the panel above, so Back is handled here and calls CloseAsk
    // whichever buttons are showing; other actions are reported as unused.
    keys.handles = [p = Ref<MyLevelsPanel>(&panel)](UiAction action) {
        if (action == UiAction::Back && p) {
            p->CloseAsk();
            return true;
        }
        return false;
    };
    focus.AddTopmost(std::move(keys));
    root.SetActive(false);
}

// A packed flow across the card, hung from its top or its bottom edge; the page sets where.
GameObject& AddFlow(Scene& scene, GameObject& card, const std::string& name, float edge, float line) {
    // The edge value is both anchor and pivot, so 1 hangs the flow from the card's top and 0
    // stands it on the bottom, and it grows inwards from there.
    GameObject& object = scene.CreateObject(name);
    object.SetParent(&card);
    UiFlow& flow = object.AddComponent<UiFlow>();
    flow.rect = {{0.5f, edge}, {0.5f, edge}, {0, 0}, {-2 * kGap, 0}, {1, 0}};
    flow.lineHeight = line;
    flow.gap = kGap;
    flow.packed = true;
    return object;
}

// The card, its height set by the page for the window: the title, the tiles' lines, the buttons' lines.
void BuildCard(Scene& scene, GameObject& root, MyLevelsPanel& panel) {
    GameObject& card = scene.CreateObject("MyLevelsCard");
    card.SetParent(&root);
    UiBox& box = card.AddComponent<UiBox>();
    box.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-2 * kGap, 0}, {1, 0}};
    // Five tiles of 28 units and four gaps of 2 make 148, and the flow is 4 units narrower than
    // the card, which gives 152. A change to kTileW, kGap or kColumns has to be carried over here.
    box.maxWidth = 152 * kUnit;  // five tiles across
    box.touchSized = true;
    box.shrinkToFit = true;
    panel.card = &card;
    // The menu under it must not show through its text.
    W::AddPlate(scene, &card, "MyLevelsPlate", W::Fill(), L::MyLevelsPlate, P::kSolidPlate);
    panel.title =
        &W::AddLabel(scene, &card, "MyLevelsTitle", W::Across(0, 2 * kGap, MyLevelsPanel::kTitleHeight),
                     "My levels", 40, L::MyLevelsContent, "MyLevelsTitle");
    panel.tileLines = &AddFlow(scene, card, "MyLevelsTiles", 1, kLine);
    panel.buttonLines = &AddFlow(scene, card, "MyLevelsButtons", 0, MyLevelsPanel::kButtonLine);
}
}  // namespace

MyLevelsPanel& MyLevelsScreen::Build(Scene& scene, UiFocus& focus) {
    GameObject& root = scene.CreateObject(MyLevelsPanel::kObjectName);
    MyLevelsPanel& panel = root.AddComponent<MyLevelsPanel>();
    panel.painter.maxX = SceneValues::kMaxX;
    panel.painter.maxY = SceneValues::kMaxY;
    panel.tileFace = P::kTile;
    panel.chosenFace = kChosen;
    panel.starOn = P::kGold;
    panel.starOff = P::kStarSlot;
    panel.backScene = LevelSelectScene::kName;
    W::AddImage(scene, &root, "MyLevelsBackdrop", W::Fill(), "", P::kDim, L::MyLevelsBackdrop);
    BuildCard(scene, root, panel);
    // BuildCard has set this reference, and buttonLines below, so it must run first.
    GameObject& tiles = *panel.tileLines.Get();
    // The full 5 x 4 = 20 tiles are made here, however many levels there are, and none is created
    // later by this code.
    for (int i = 0; i < kColumns * kRows; ++i) {
        panel.tiles.push_back(AddTile(scene, tiles, panel, i));
    }
    // The note is an item of the tiles' own flow, and the panel keeps the item, not the text, so
    // its whole line can be hidden.
    GameObject& empty = AddItem(scene, tiles, "MyLevelsEmptyLine", WholeLine());
    GameObject& flow = *panel.buttonLines.Get();
    Text& note = W::AddLabel(scene, &empty, "MyLevelsEmpty", W::Fill(2 * kUnit),
                             "No levels of your own yet: press Create on level select to make one.", 22,
                             L::MyLevelsContent, "MyLevelsEmpty");
    note.color = P::kCaption;
    panel.emptyNote = &empty;
    // The rows' order is the order in which the pills enter the flow. Export must stay last,
    // because exportButton is taken from the back of the list.
    for (auto [name, caption, key, action] :
         {std::tuple{"MyLevelsPlayButton", "Play", "MyLevelsPlay", &MyLevelsPanel::Play},
          {"MyLevelsEditButton", "Edit", "MyLevelsEdit", &MyLevelsPanel::Edit},
          {"MyLevelsRenameButton", "Rename", "MyLevelsRename", &MyLevelsPanel::StartRename},
          {"MyLevelsDuplicateButton", "Duplicate", "MyLevelsDuplicate", &MyLevelsPanel::StartDuplicate},
          {"MyLevelsDeleteButton", "Delete", "MyLevelsDelete", &MyLevelsPanel::AskDelete},
          {"MyLevelsExportButton", "Export", "MyLevelsExport", &MyLevelsPanel::Export}}) {
        // Stores the pill's slot, its parent, so that the whole item is handled, as with the
        // arrows.
        panel.actions.push_back(
            AddFlowPill(scene, flow, name, caption, key, panel, action).Object().transform.parent);
    }
    panel.exportButton = panel.actions.back();
    AddPager(scene, flow, panel);
    Button& back =
        AddFlowPill(scene, flow, "CloseMyLevelsButton", "Back", "BackButton", panel, &MyLevelsPanel::Close);
    UiFocus::Panel keys{&root, &back, {}};
    // This calls the overload of TurnPage that takes an action; its result tells the focus whether
    // the key was used, and a missing panel answers false.
    keys.handles = [p = Ref<MyLevelsPanel>(&panel)](UiAction action) { return p && p->TurnPage(action); };
    focus.panels.push_back(std::move(keys));
    BuildNaming(scene, root, panel, focus);
    BuildAsking(scene, root, panel, focus);
    // The two ask panels are already inactive in their own right, so activating this root opens
    // the page without them.
    root.SetActive(false);
    return panel;
}
