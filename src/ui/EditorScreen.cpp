/*
 * Runs the level editor frame by frame: a tick checks that the scene suits the board's theme, lays
 * out the toolbar, turns keys and touches into edits, then places the camera and redraws. Edits go
 * through the tools or straight to the session's editor, and drawing finds them by comparing the
 * board with the copy drawn last, so no command has to ask for a redraw. A command that leaves the
 * screen sets `leaving`, after which further ticks do nothing.
 */
#include "ui/EditorScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "board/BaseMap.h"
#include "editor/EditorSession.h"
#include "editor/LevelShare.h"
#include "kinds/ThemeKinds.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UiFlow.h"
#include "platform/UiLayout.h"
#include "render/GapMesh.h"
#include "render/StaticMesh.h"
#include "render/SurfaceQuads.h"
#include "services/LocalizationReader.h"
#include "ui/LevelManager.h"

namespace {
using Tool = EditorTools::Tool;

constexpr float kLineWidth = 0.06f;  // of the cursor's frame, in cells
constexpr float kLinePixels = 1;     // of the grid's lines
constexpr float kEnemyScale = 1.8f;  // an enemy stands out of the grid at the whole board's size
constexpr float kMarkLift = 0.02f;   // over the surface it marks, so it is never hidden in it
// A step down multiplies by 1 / 1.25 = 0.8, so the factors of a step up and a step down cancel
// out.
constexpr float kWheelZoom = 1.25f;
constexpr float kBarInset = 8;  // reference pixels between the toolbar's buttons and its sides

// Every tool and switch on a key of its own, for the keyboard and the legend.
struct KeyCommand {
    const char* key;
    void (*run)(EditorScreen&);
};
// HandleKeys and IsToolKey both read this table, so a row added here reaches both. The size must
// match the rows: a larger one would leave entries with a null key.
constexpr std::array<KeyCommand, 20> kKeys{{
    {"b", [](EditorScreen& s) { s.Choose(Tool::Brush); }},
    {"r", [](EditorScreen& s) { s.Choose(Tool::Rect); }},
    {"l", [](EditorScreen& s) { s.Choose(Tool::Line); }},
    {"f", [](EditorScreen& s) { s.Choose(Tool::Fill); }},
    {"e", [](EditorScreen& s) { s.Choose(Tool::Enemy); }},
    {"x", [](EditorScreen& s) { s.Choose(Tool::Erase); }},
    {"1", [](EditorScreen& s) { s.NextBrush(); }},
    {"g", [](EditorScreen& s) { s.SwitchPaint(); }},
    {"h", [](EditorScreen& s) { s.SwitchMirror(true); }},
    {"v", [](EditorScreen& s) { s.SwitchMirror(false); }},
    {"m", [](EditorScreen& s) { s.NextTheme(); }},
    {"z", [](EditorScreen& s) { s.Undo(); }},
    {"y", [](EditorScreen& s) { s.Redo(); }},
    {"n", [](EditorScreen& s) { s.NewLevel(); }},
    {"i", [](EditorScreen& s) { s.OpenShipped(); }},
    {"k", [](EditorScreen& s) { s.Save(); }},
    {"t", [](EditorScreen& s) { s.PlayTest(); }},
    {"c", [](EditorScreen& s) { s.PaintAtCursor(); }},
    {"wheelup", [](EditorScreen& s) { s.ZoomBy(kWheelZoom); }},
    {"wheeldown", [](EditorScreen& s) { s.ZoomBy(1 / kWheelZoom); }},
}};

// A level rectangle facing up. Its texture coordinates are its board coordinates, so neighbouring
// pieces continue one pattern.
void AddFlat(Mesh& mesh, float x0, float z0, float x1, float z1, float y) {
    AppendQuad(mesh, {.corners = {{{x0, y, z0}, {x1, y, z0}, {x0, y, z1}, {x1, y, z1}}},
                      .uv = {{{x0, z0}, {x1, z0}, {x0, z1}, {x1, z1}}},
                      .normal = {0, 1, 0},
                      .order = {0, 2, 1, 1, 2, 3}});
}

// A frame around a cell, inside it.
void AddFrame(Mesh& mesh, Cell c, float y) {
    const float x0 = static_cast<float>(c.x);
    const float z0 = static_cast<float>(c.y);
    // The bars are 0.12 of a cell thick. The first two take the corners and the other two run
    // between them, so no two overlap at the same height.
    constexpr float w = 2 * kLineWidth;
    AddFlat(mesh, x0, z0, x0 + 1, z0 + w, y);
    AddFlat(mesh, x0, z0 + 1 - w, x0 + 1, z0 + 1, y);
    AddFlat(mesh, x0, z0 + w, x0 + w, z0 + 1 - w, y);
    AddFlat(mesh, x0 + 1 - w, z0 + w, x0 + 1, z0 + 1 - w, y);
}

// The part of `free` above a bar at its foot, under a bar at its head, right of a column at its left.
ScreenRect Above(const ScreenRect& free, const ScreenRect& bar) {
    // Window y grows upwards: with `free` from 0 to 800 and a footer from 0 to 100, this leaves
    // 100 to 800. A bar that ends below `free` takes nothing from it.
    const float bottom = std::max(free.min.y, bar.min.y + bar.size.y);
    return {{free.min.x, bottom}, {free.size.x, free.min.y + free.size.y - bottom}};
}
ScreenRect Below(const ScreenRect& free, const ScreenRect& bar) {
    // The foot stays and only the height shrinks: `free` from 100 to 800 under a bar starting at
    // 700 becomes 600 high.
    return {free.min, {free.size.x, std::min(free.size.y, bar.min.y - free.min.y)}};
}
ScreenRect RightOf(const ScreenRect& free, const ScreenRect& bar) {
    const float left = std::max(free.min.x, bar.min.x + bar.size.x);
    return {{left, free.min.y}, {free.min.x + free.size.x - left, free.size.y}};
}

void HideCard(const ObjectRef& card) {
    if (GameObject* shown = card.Get()) {
        shown->SetActive(false);
    }
}

// Gives the object's own mesh, emptied, and makes one on first use. The object must not be null,
// which the callers check first.
Mesh& FreshMesh(GameObject* object) {
    if (!object->renderer.mesh) {
        object->renderer.mesh = std::make_shared<Mesh>();
    }
    Mesh& mesh = *object->renderer.mesh;
    mesh.Clear();
    return mesh;
}

// The height marks must clear: raised for filled cells, zero for all others, those with an enemy
// included.
float SurfaceAt(const EditorBoard& board, Cell c) {
    return board.At(c) == CellCode::Filled ? EditorScreen::kRelief : 0;
}

std::string EnemyName(EnemyKind kind) {
    const Kind& row = EnemyKinds::Of(kind);
    return LocalizationReader::Translate(std::string(row.helpKey), std::string(row.helpName));
}
}  // namespace

void EditorScreen::OnBegin() {
    tools.Drop();  // a stroke cut short by a change of scene stays as drawn
    Time::targetFrameRate =
        LevelManager::kTargetFrameRate;  // a menu's pace: the board stands still between edits
    // Covered() looks at these two cards, so one left up by the scene would block keys and new
    // touches from the start.
    HideCard(confirm);
    HideCard(verdict);
}

// Lines of a pixel or two whatever the zoom, so the grid neither vanishes nor shimmers.
void EditorScreen::DrawGrid(float pixelsPerCell) {
    GameObject* lines = gridLines.Get();
    // Line width depends only on the scale, so panning leaves the mesh alone and only a change of
    // scale rebuilds it.
    if (!lines || pixelsPerCell == drawnScale) {
        return;
    }
    drawnScale = pixelsPerCell;
    Mesh& mesh = FreshMesh(lines);
    // At 20 pixels per cell a line is 1 / 20 = 0.05 cells wide. The lower bound of 1 avoids a
    // division by zero and keeps a line no wider than a cell.
    const float width = kLinePixels / std::max(pixelsPerCell, 1.0f);
    const float y = kRelief + kMarkLift;
    // One line more than there are cells, to close the far edge. All lie at the raised ground's
    // height, so they cross open floor and ground alike.
    for (int x = 0; x <= EditorBoard::kWidth; ++x) {
        const float at = static_cast<float>(x);
        AddFlat(mesh, at - width / 2, 0, at + width / 2, EditorBoard::kHeight, y);
    }
    for (int z = 0; z <= EditorBoard::kHeight; ++z) {
        const float at = static_cast<float>(z);
        AddFlat(mesh, 0, at - width / 2, EditorBoard::kWidth, at + width / 2, y);
    }
}

void EditorScreen::Tick() {
    if (leaving) {
        return;
    }
    FollowTheme();
    // FollowTheme may just have asked for another scene, and this screen should take no more input
    // then.
    if (leaving) {
        return;
    }
    Arrange();
    HandleKeys();
    HandleTouches();
    if (Text* keys = legend.Get()) {
        const Vec2 window = GetEngine().input.WindowSize();
        keys->Object().SetActive(window.x > window.y);
    }
    // Taken after the input, so a zoom or pan made in this tick already moves the camera and sets
    // the grid's line width.
    const EditorView view = View();
    DrawGrid(view.PixelsPerCell());
    if (GameObject* eye = camera.Get()) {
        const Transform placed = view.Camera();
        eye->transform.position = placed.position;
        eye->transform.rotation = placed.rotation;
    }
    Redraw();
}

// Builds the view anew on each call from the window, the kept zoom and centre, and the room the
// bars leave. An inactive footer or toolbar takes no room. The toolbar cuts from the left or from
// the top according to `toolsInColumns`, so that flag must match the flow's present layout.
EditorView EditorScreen::View() const {
    const Vec2 window = GetEngine().input.WindowSize();
    ScreenRect free{{0, 0}, window};
    if (const Widget* bar = footer ? footer->GetComponent<Widget>() : nullptr; bar && footer->IsActive()) {
        free = Above(free, UiLayout::Place(*bar, window));
    }
    if (const Image* face = toolbarFace.Get(); face && face->Object().IsActive()) {
        const ScreenRect bar = UiLayout::Place(*face, window);
        free = toolsInColumns ? RightOf(free, bar) : Below(free, bar);
    }
    EditorView view(window, free, kRelief);
    view.SetZoom(kept.zoom);
    view.SetCentre(kept.centre);
    return view;
}

// View() returns a fresh object each time, so a zoom or pan made on one is lost unless it is
// handed back here.
void EditorScreen::Keep(const EditorView& view) {
    kept.zoom = view.Zoom();
    kept.centre = view.Centre();
}

void EditorScreen::Arrange() {
    const Vec2 window = GetEngine().input.WindowSize();
    UiFlow* flow = toolbar ? toolbar->GetComponent<UiFlow>() : nullptr;
    // Both layouts are tried only when the window's size changes. The size is noted once a toolbar
    // is found, so a missing one is looked for again on the next tick.
    if (!flow || arrangedFor == window) {
        return;
    }
    arrangedFor = window;
    ToolsInColumns(*flow, window);
    // View() measures the layout in force, so each arrangement is made before it is measured.
    // Columns too small for a thumb count as 0 and cannot win. With 30 pixels per cell in columns
    // and 24 in lines the columns come back; on a tie the lines stay.
    const float inColumns = ThumbSized(*flow, window) ? View().PixelsPerCell() : 0;
    ToolsAcross(*flow);
    if (View().PixelsPerCell() < inColumns) {
        ToolsInColumns(*flow, window);
    }
}

// Lines as long as the window is wide, as many as the buttons take.
void EditorScreen::ToolsAcross(UiFlow& flow) {
    flow.rect = {{0.5f, 1}, {0.5f, 1}, {0, 0}, {0, 0}, {1, 0}};
    flow.shrinkToFit = false;
    toolsInColumns = false;
}

// As few columns as stand in the window's height with every button at a thumb's size at least; on a
// bigger window they shrink from the window's scale until they fit its height.
void EditorScreen::ToolsInColumns(UiFlow& flow, Vec2 window) {
    const GameObject& bar = flow.Object();
    const float height = UiLayout::BoxOf(*bar.transform.parent, window).rect.size.y;
    // A height of 700 with lines of 80 gives 8 rows. The lower bound of 1 covers a window lower
    // than one button, where the division further down would otherwise be by zero.
    const int rows = std::max(1, static_cast<int>(height / (flow.lineHeight * UiLayout::TouchScale(window))));
    const auto buttons = static_cast<int>(
        std::count_if(bar.transform.children.begin(), bar.transform.children.end(),
                      [](const ObjectRef& child) { return child && child->GetComponent<UiBox>(); }));
    // Rounds up: 20 buttons in 8 rows make (20 + 7) / 8 = 3 columns. The width is then 3 slots of
    // 160, two gaps and an inset of 8 at either side.
    const int columns = std::max(1, (buttons + rows - 1) / rows);
    const float width =
        static_cast<float>(columns) * kToolWidth + static_cast<float>(columns - 1) * flow.gap + 2 * kBarInset;
    flow.rect = {{0, 1}, {0, 1}, {0, 0}, {width, 0}, {}};
    flow.shrinkToFit = true;
    toolsInColumns = true;
}

// Judges the scale the flow ends up with after shrinking, so it has to be asked while the columns
// are in force.
bool EditorScreen::ThumbSized(const UiFlow& flow, Vec2 window) {
    constexpr float kSlack = 0.999f;  // laid out at the touch scale exactly
    return UiLayout::Resolve(flow, window).scale >= UiLayout::TouchScale(window) * kSlack;
}

void EditorScreen::ZoomBy(float factor) {
    EditorView view = View();
    const std::optional<Vec2> pointer = GetEngine().input.Pointer();
    // A pointer over the toolbar or the footer counts as none, and the zoom then holds the view's
    // centre still.
    const bool overBoard = pointer && view.Free().Contains(*pointer);
    view.ZoomAt(factor, overBoard ? *pointer : view.PixelOf(view.Centre()));
    Keep(view);
}

bool EditorScreen::Covered() const {
    return (confirm && confirm->IsActive()) || (verdict && verdict->IsActive());
}

void EditorScreen::HandleKeys() {
    const Input& input = GetEngine().input;
    const bool asking = Covered();
    for (const KeyCommand& command : kKeys) {
        if (!asking && input.GetKeyDown(command.key)) {
            command.run(*this);
        }
    }
}

// Only a finger that went down with no card up enters `fingers`. One that began under a card stays
// ignored until it lifts, even if the card closes meanwhile.
void EditorScreen::HandleTouches() {
    const bool asking = Covered();
    for (const Touch& touch : GetEngine().input.Touches()) {
        switch (touch.phase) {
            case Touch::Phase::Began:
                if (!asking) {
                    fingers[touch.fingerId] = touch.position;
                    PointerDown(touch.position);
                }
                break;
            case Touch::Phase::Moved:
                if (fingers.contains(touch.fingerId)) {
                    fingers[touch.fingerId] = touch.position;
                    PointerMoved(touch.position);
                }
                break;
            case Touch::Phase::Ended:
            case Touch::Phase::Canceled:
                if (fingers.erase(touch.fingerId) > 0) {
                    if (tools.Drawing()) {
                        // The lifted finger's stroke ends at the cursor's cell, not at the lift
                        // position. A canceled touch ends it the same way, keeping the stroke.
                        tools.End(EditorSession::Editor(), tools.cursor);
                    }
                    // The pair of fingers may be another one from here on. Measured against the
                    // old spread and midpoint, the view would jump.
                    pinch.reset();
                }
                break;
            case Touch::Phase::Stationary: break;
        }
    }
}

void EditorScreen::PointerDown(Vec2 at) {
    if (fingers.size() >= 2) {
        tools.Cancel(EditorSession::Editor());  // a second finger pans and zooms instead
        // With no earlier measure, this call of Pinch only records the spread and midpoint, so the
        // view stays still until a finger moves.
        pinch.reset();
        Pinch();
        return;
    }
    if (const std::optional<Cell> cell = View().CellAt(at)) {
        tools.Begin(EditorSession::Editor(), *cell);
    }
}

void EditorScreen::PointerMoved(Vec2 at) {
    if (fingers.size() >= 2) {
        Pinch();
        return;
    }
    // The finger left over from a pinch comes through here too: its stroke was cancelled, so it
    // does not start to draw.
    if (!tools.Drawing()) {
        return;
    }
    EditorView view = View();
    const Vec2 p = view.BoardPoint(at);
    // A stroke that runs off the board goes on along its edge: x = -0.3 floors to -1 and becomes
    // 0, and anything past the far side becomes the last cell.
    const Cell cell{std::clamp(static_cast<int>(std::floor(p.x)), 0, EditorBoard::kWidth - 1),
                    std::clamp(static_cast<int>(std::floor(p.y)), 0, EditorBoard::kHeight - 1)};
    tools.Move(EditorSession::Editor(), cell);
}

// Two fingers: their spread zooms about their midpoint and the midpoint's travel pans.
void EditorScreen::Pinch() {
    // The map is ordered by finger id, so the two lowest ids make the pair and a third finger has
    // no effect.
    const auto first = fingers.begin();
    const auto second = std::next(first);
    const Vec2 a = first->second;
    const Vec2 b = second->second;
    // At least one pixel, because the next call divides by it.
    const float spread = std::max(std::hypot(a.x - b.x, a.y - b.y), 1.0f);
    const Vec2 mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    if (pinch) {
        EditorView view = View();
        // Pans first, so the board point that lay between the fingers is under the new midpoint
        // when the zoom holds that midpoint still. A spread going from 100 to 150 zooms by 1.5.
        view.Pan({mid.x - pinch->second.x, mid.y - pinch->second.y});
        view.ZoomAt(spread / pinch->first, mid);
        Keep(view);
    }
    pinch = std::pair{spread, mid};
}

// Compares the scene with the board on each tick rather than in NextTheme, so the scene follows
// the theme whichever command changed it.
void EditorScreen::FollowTheme() {
    const std::string scene = EditorSession::SceneFor(EditorSession::Editor().Board());
    if (scene != GetScene().Name()) {
        leaving = true;
        GetEngine().LoadScene(scene);  // the board's theme shows around it
    }
}

void EditorScreen::Choose(Tool tool) {
    // The first press only takes the enemy tool in hand; each further press while it is held steps
    // to the next kind.
    if (tool == Tool::Enemy && tools.tool == Tool::Enemy) {
        tools.NextEnemy();
    }
    tools.Choose(tool);
    ShowCaptions();
}

void EditorScreen::NextBrush() {
    tools.NextBrush();
    ShowCaptions();
}

void EditorScreen::SwitchPaint() {
    using Paint = LevelEditor::Paint;
    tools.paint = tools.paint == Paint::Ground ? Paint::Open : Paint::Ground;
    ShowCaptions();
}

void EditorScreen::SwitchMirror(bool leftRight) {
    // Flips one mode in a copy and hands both back, so the other mirror stays as it was.
    LevelEditor::Mirror modes = EditorSession::Editor().MirrorModes();
    (leftRight ? modes.leftRight : modes.topBottom) ^= true;
    EditorSession::Editor().SetMirror(modes);
    ShowCaptions();
}

void EditorScreen::NextTheme() {
    LevelEditor& editor = EditorSession::Editor();
    // Steps through the themes in a circle, the last one leading back to 0. FollowTheme loads the
    // matching scene when it next runs.
    const auto next = (static_cast<int>(editor.Board().Theme()) + 1) % BoardTheme::kThemeCount;
    editor.SetTheme(static_cast<ThemeKind>(next));
}

void EditorScreen::Undo() {
    EditorSession::Editor().Undo();
}

void EditorScreen::Redo() {
    EditorSession::Editor().Redo();
}

void EditorScreen::PaintAtCursor() {
    tools.ApplyAtCursor(EditorSession::Editor());
}

void EditorScreen::NewLevel() {
    AskBefore(&EditorScreen::StartNew);
}

void EditorScreen::OpenShipped() {
    AskBefore(&EditorScreen::OpenNextShipped);
}

void EditorScreen::StartNew() {
    leaving = true;
    EditorSession::Edit(EditorBoard(), "");
}

void EditorScreen::OpenNextShipped() {
    // Counts from 1 to 90 and round again: 0 gives 1, and 90 % 90 + 1 gives 1. It moves on before
    // the level is read, so one that fails to open is passed over at the next try.
    kept.shipped = kept.shipped % kShippedLevels + 1;
    std::string error;
    if (auto board = EditorBoard::FromShipped(GetEngine().assets, kept.shipped, &error)) {
        leaving = true;
        EditorSession::Edit(std::move(*board), "");
        return;
    }
    Tell("EditorCannotOpen", "Level {0} could not be opened", std::to_string(kept.shipped));
}

void EditorScreen::Save() {
    const std::optional<LevelStore> store = EditorSession::Store();
    if (!store) {
        Tell("EditorNoStore", "This copy of the game cannot keep levels");
        return;
    }
    const EditorBoard& board = EditorSession::Editor().Board();
    // Any fault at all refuses the save, and only the first is named on the status line.
    if (const std::vector<LevelFault> faults = board.Faults(); !faults.empty()) {
        Tell("EditorCannotSave", "Not saved: {0}",
             LocalizationReader::Translate(faults.front().key, faults.front().english));
        return;
    }
    // A level without a name gets a free one from the store; one that has a name is saved under it
    // again.
    const std::string name =
        EditorSession::Name().empty() ? EditorSession::FreeName(*store) : EditorSession::Name();
    std::string error;
    if (!store->Save(name, board, &error)) {
        Tell("EditorCannotSave", "Not saved: {0}", error);
        return;
    }
    // Reached only after the write succeeded, so a failed one never tells the session that the
    // level was kept.
    EditorSession::Saved(name);
    Tell("EditorSaved", "Saved as {0}", name);
}

void EditorScreen::Share() {
    if (Text* line = statusLine.Get()) {
        line->text = LevelShare::OfferAndSay(GetEngine(), EditorSession::Editor().Board());
    }
}

void EditorScreen::PlayTest() {
    const EditorBoard& board = EditorSession::Editor().Board();
    const std::vector<LevelFault> faults = board.Faults();
    // Less strict than Save: only a fault that LoaderFault picks out stops the test, so a board
    // that cannot be saved may still be playable.
    if (const LevelFault* fault = LevelCheck::LoaderFault(faults)) {
        Tell("EditorCannotPlay", "Cannot play: {0}",
             LocalizationReader::Translate(fault->key, fault->english));
        return;
    }
    tools.Cancel(EditorSession::Editor());
    leaving = true;
    // With unsaved edits an empty name is passed, since the board played is then not the one kept
    // under the level's name.
    EditorSession::Play(board, EditorSession::Unsaved() ? std::string() : EditorSession::Name(),
                        GetScene().Name());
}

void EditorScreen::Leave() {
    AskBefore(&EditorScreen::ToLevelSelect);
}

// Edits that were never kept would be lost: the question comes first.
void EditorScreen::AskBefore(void (EditorScreen::*then)()) {
    // Without a question card in the scene nobody could answer, so the action runs at once, as it
    // does when there is nothing unsaved or nothing to undo.
    if (EditorSession::Unsaved() && EditorSession::Editor().CanUndo() && confirm) {
        pending = then;
        confirm->SetActive(true);
        return;
    }
    (this->*then)();
}

void EditorScreen::GoOnWithoutSaving() {
    Stay();
    // Cleared before it runs, so a second press of the same answer finds nothing to do.
    if (const auto then = std::exchange(pending, nullptr)) {
        (this->*then)();
    }
}

void EditorScreen::Stay() {
    HideCard(confirm);
}

void EditorScreen::OpenVerdict() {
    if (GameObject* card = verdict.Get()) {
        card->SetActive(true);
    }
}

void EditorScreen::CloseVerdict() {
    HideCard(verdict);
}

void EditorScreen::ToLevelSelect() {
    leaving = true;
    GetEngine().LoadScene("LevelSelect");
}

bool EditorScreen::MoveCursor(UiAction action) {
    switch (action) {
        // Up adds to y, because the board's rows count upwards on the screen.
        case UiAction::Up: tools.MoveCursor(0, 1); return true;
        case UiAction::Down: tools.MoveCursor(0, -1); return true;
        case UiAction::Left: tools.MoveCursor(-1, 0); return true;
        case UiAction::Right: tools.MoveCursor(1, 0); return true;
        default: return false;
    }
}

// A new screen has no drawn copy, so its first call draws everything. After that the surface,
// enemies and faults are rebuilt together when the board differs, and the cursor's frames when the
// cursor or its anchor moves.
void EditorScreen::Redraw() {
    const EditorBoard& board = EditorSession::Editor().Board();
    if (!drawn || *drawn != board) {
        DrawBoard(board);
        DrawEnemies(board);
        ShowFaults(board);
        drawn = board;
    }
    if (drawnCursor != tools.cursor || drawnAnchor != tools.CursorAnchor()) {
        DrawMarks();
    }
    ShowCaptions();
}

void EditorScreen::DrawBoard(const EditorBoard& board) {
    for (int x = 0; x < EditorBoard::kWidth; ++x) {
        for (int y = 0; y < EditorBoard::kHeight; ++y) {
            // An enemy's cell counts as open floor here, because only Filled makes ground. The
            // grid is one larger than the board each way, and this loop leaves that extra row and
            // column alone.
            grid(x, y) = board.At({x, y}) == CellCode::Filled ? BaseMap::CM_FILLED : BaseMap::CM_EMPTY;
        }
    }
    if (StaticMesh* surface = ground.Get()) {
        surface->GenerateMesh(&grid, EditorBoard::kWidth, EditorBoard::kHeight, BaseMap::CM_FILLED);
    }
    if (GapMesh* sides = walls.Get()) {
        sides->GenerateMesh(&grid, EditorBoard::kWidth, EditorBoard::kHeight, BaseMap::CM_EMPTY,
                            BaseMap::CM_FILLED);
    }
}

void EditorScreen::DrawEnemies(const EditorBoard& board) {
    // All models are dropped and made again on each change of the board, so none has to be matched
    // to its cell. A reference may have gone empty by itself, hence the check.
    for (const ObjectRef& enemy : enemies) {
        if (enemy) {
            GetScene().Destroy(*enemy);
        }
    }
    enemies.clear();
    for (int x = 0; x < EditorBoard::kWidth; ++x) {
        for (int y = 0; y < EditorBoard::kHeight; ++y) {
            const std::optional<EnemyKind> kind =
                CellCodes::EnemyAt(static_cast<long long>(board.At({x, y})));
            if (!kind) {
                continue;
            }
            GameObject& enemy = GetScene().CreateObject("EditorEnemy");
            enemy.renderer.model = std::string(EnemyKinds::Of(*kind).model);
            enemy.transform.position = BaseMap::GetPositionCorr(x, y);
            enemy.transform.scale = {kEnemyScale, kEnemyScale, kEnemyScale};
            enemies.emplace_back(&enemy);
        }
    }
}

void EditorScreen::DrawMarks() {
    const EditorBoard& board = EditorSession::Editor().Board();
    if (GameObject* mark = cursorMark.Get()) {
        Mesh& mesh = FreshMesh(mark);
        // One mesh holds both frames: the cursor's, and the anchor's when there is one.
        for (const std::optional<Cell> cell : {std::optional<Cell>(tools.cursor), tools.CursorAnchor()}) {
            if (cell) {
                // Lifted twice as far as a fault's patch, so the frame lies on top of it: 0.54
                // against 0.52 on raised ground.
                AddFrame(mesh, *cell, SurfaceAt(board, *cell) + 2 * kMarkLift);
            }
        }
    }
    drawnCursor = tools.cursor;
    drawnAnchor = tools.CursorAnchor();
}

void EditorScreen::ShowFaults(const EditorBoard& board) {
    const std::vector<LevelFault> faults = board.Faults();
    if (GameObject* marks = faultMarks.Get()) {
        Mesh& mesh = FreshMesh(marks);
        for (const LevelFault& fault : faults) {
            for (const Cell c : fault.cells) {
                const float y = SurfaceAt(board, c) + kMarkLift;
                const auto x0 = static_cast<float>(c.x);
                const auto z0 = static_cast<float>(c.y);
                // Covers the middle 0.6 of the cell. The margin of 0.2 is wider than the cursor
                // frame's 0.12, so both can be seen in one cell.
                AddFlat(mesh, x0 + 0.2f, z0 + 0.2f, x0 + 0.8f, z0 + 0.8f, y);
            }
        }
    }
    if (Text* line = faultLine.Get()) {
        // The line tells only the first fault, while the patches above mark the cells of them all.
        line->color = faults.empty() ? plain : warning;
        line->localizationKey = faults.empty() ? "EditorNoFault" : faults.front().key;
        line->text = faults.empty()
                         ? LocalizationReader::Translate("EditorNoFault", "Ready to play and save")
                         : LocalizationReader::Translate(faults.front().key, faults.front().english);
    }
}

void EditorScreen::ShowCaptions() {
    for (const auto& [tool, caption] : toolCaptions) {
        if (Text* label = caption.Get()) {
            label->color = tool == tools.tool ? chosen : plain;
        }
    }
    const LevelEditor::Mirror modes = EditorSession::Editor().MirrorModes();
    // The pairs hold pointers to the captions, so the loop works on the members themselves, and
    // the two mirrors light up independently.
    for (const auto& [caption, on] : {std::pair{&mirrorLeftRightCaption, modes.leftRight},
                                      std::pair{&mirrorTopBottomCaption, modes.topBottom}}) {
        if (Text* label = caption->Get()) {
            label->color = on ? chosen : plain;
        }
    }
    if (Text* label = brushCaption.Get()) {
        label->text = LocalizationReader::Compose("EditorBrushSize", "Size {0}", std::to_string(tools.brush));
    }
    if (Text* label = paintCaption.Get()) {
        const bool groundPaint = tools.paint == LevelEditor::Paint::Ground;
        label->text = groundPaint ? LocalizationReader::Translate("EditorPaintGround", "Ground")
                                  : LocalizationReader::Translate("EditorPaintOpen", "Open floor");
    }
    if (Text* label = enemyCaption.Get()) {
        label->text = EnemyName(tools.enemy);
    }
}

// `value` takes the place of {0} in the message. The text stays until something else writes to the
// status line.
void EditorScreen::Tell(const std::string& key, const std::string& english, const std::string& value) {
    if (Text* line = statusLine.Get()) {
        line->text = LocalizationReader::Compose(key, english, value);
    }
}

bool EditorScreen::IsToolKey(std::string_view name) {
    // Compares the text, not the pointers, since `name` is a string_view. The two wheel names
    // count as tool keys as well.
    return std::any_of(kKeys.begin(), kKeys.end(), [name](const KeyCommand& k) { return name == k.key; });
}
