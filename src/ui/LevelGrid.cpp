/*
 * Lays the level tiles out in rows and scrolls them inside a band of the window. Tick works in a
 * fixed order: gather the tiles, fit columns and band to the window, apply keys and drag, then
 * place the tiles. Placing reads the columns, band and scroll that the earlier steps leave behind,
 * so it comes last. Move and Reveal change the focus from outside Tick and place the tiles
 * themselves.
 */
#include "ui/LevelGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UiBox.h"
#include "platform/UiLayout.h"
#include "ui/LevelButton.h"

namespace {
constexpr float kWheelRows = 0.6f;
}  // namespace

void LevelGrid::Tick() {
    Collect();
    if (objects.empty()) {
        return;
    }
    Fit();
    if (!focusShown) {
        FocusOn(focus);  // once the band is known
        focusShown = true;
    }
    ReadKeys();
    ReadDrag();
    Place();
}

// Rounds the rows up, so a part-filled last row can be reached: 90 tiles in 10 columns are 9 rows,
// 864 units at a cell height of 96, which leaves 364 to scroll in a band of 500. Content shorter
// than the band gives 0.
float LevelGrid::MaxScroll() const {
    const int rows = (Count() + columns - 1) / columns;
    return std::max(0.0f, static_cast<float>(rows) * cell.y - (viewTop - viewBottom));
}

void LevelGrid::FocusOn(int index) {
    if (objects.empty()) {
        focus = std::max(index, 0);  // the buttons are gathered later: it is shown then
        return;
    }
    focus = std::clamp(index, 0, Count() - 1);
    const float y = CentreOf(focus).y;  // where it stands at the current scroll
    // A larger scroll moves the tiles up. A row sticking out above the band therefore needs a
    // negative amount and one below it a positive amount, each just enough to bring the whole row
    // in.
    if (y + cell.y / 2 > viewTop) {
        ScrollBy(viewTop - (y + cell.y / 2));
    } else if (y - cell.y / 2 < viewBottom) {
        ScrollBy(viewBottom - (y - cell.y / 2));
    }
}

void LevelGrid::Fit() {
    const Vec2 window = GetEngine().input.WindowSize();
    auto* box = Object().GetComponent<UiBox>();
    const UiPlacement placed = UiLayout::BoxOf(Object(), window);
    const float grow = box ? box->grow : 1;
    // Both values are divided by below; on a zero scale the columns and band of the last good fit
    // stay in use.
    if (placed.scale <= 0 || grow <= 0) {
        return;
    }
    // The growth chosen last frame is already part of the placed scale. Without dividing it out,
    // each frame would measure a canvas altered by its own earlier result.
    const float scale = placed.scale / grow;  // of the box before its growth
    const Vec2 canvas = placed.rect.size * (1 / scale);
    const float top = BandEdge(header, scale);
    const float bottom = BandEdge(footer, scale);
    const auto [fitting, growth] = Arrange({canvas.x - 2 * margin, canvas.y - top - bottom - 2 * margin});
    columns = fitting;
    if (box) {
        box->grow = growth;
    }
    // Tile offsets are in units that the box then enlarges, so the band is shrunk to match: an
    // edge 240 units from the centre becomes 200 at a growth of 1.2.
    viewTop = (canvas.y / 2 - top - margin) / growth;
    viewBottom = (-canvas.y / 2 + bottom + margin) / growth;
    dragScale = scale * growth / UiLayout::Scale(window);
    ScrollBy(0);  // a taller band may need less scroll
}

// Starts from as many columns as fit at normal size, then tries each count and keeps the one whose
// tiles can grow most while all rows still fit. For 90 tiles of 88 by 96 in a band of 880 by 1500,
// 7 columns allow about 1.20, 8 allow 1.25 and 9 allow 1.11, so 8 wins. If no count allows more
// than 1, the first choice stands and the grid scrolls.
std::pair<int, float> LevelGrid::Arrange(const Vec2& band) const {
    const int most = std::max(maxColumns, 1);
    std::pair<int, float> best{std::clamp(static_cast<int>(band.x / cell.x), 1, most), 1.0f};
    for (int n = 1; n <= most && Count() > 0; ++n) {
        const int rows = (Count() + n - 1) / n;
        const float growth =
            std::min(band.x / (static_cast<float>(n) * cell.x), band.y / (static_cast<float>(rows) * cell.y));
        if (growth > best.second) {
            best = {n, growth};
        }
    }
    return best;
}

// How far the band's widget reaches into the window from its edge, in reference pixels of this box.
float LevelGrid::BandEdge(const ObjectRef& band, float scale) const {
    const GameObject* object = band.Get();
    const Widget* widget = object ? object->GetComponent<Widget>() : nullptr;
    return widget ? UiLayout::Place(*widget, GetEngine().input.WindowSize()).size.y / scale : 0;
}

// Buttons are made at the scene's start, after this grid was; they are gathered on the first frame.
void LevelGrid::Collect() {
    if (!objects.empty()) {
        return;
    }
    std::vector<std::pair<int, GameObject*>> found;
    for (const ObjectRef& child : Object().transform.children) {
        GameObject* object = child.Get();
        const LevelButton* button = object ? object->GetComponent<LevelButton>() : nullptr;
        if (button) {
            found.emplace_back(button->LevelNum, object);
        }
    }
    // Sorting by level number makes the index the level minus one when levels run from 1 without
    // gaps, whatever order the children are in.
    std::sort(found.begin(), found.end());
    for (const auto& [level, object] : found) {
        objects.emplace_back(object);
    }
}

void LevelGrid::ReadKeys() {
    const Input& input = GetEngine().input;
    // One row less than the band, so a row stays in view from one page to the next.
    const float page = viewTop - viewBottom - cell.y;
    for (const auto& [key, by] : {std::pair{"pageup", -page},
                                  {"pagedown", page},
                                  {"wheelup", -kWheelRows * cell.y},
                                  {"wheeldown", kWheelRows * cell.y}}) {
        if (input.GetKeyDown(key)) {
            ScrollBy(by);
        }
    }
}

// Dragging up shows the rows further down, as a finger pushes a list.
void LevelGrid::ReadDrag() {
    const Input& input = GetEngine().input;
    ScrollBy(drag.Read(input) / (input.PixelsPerUnit() * dragScale));
}

// Gathers the tiles itself, since it may be asked for before the first Tick.
Widget* LevelGrid::FocusedButton() {
    Collect();
    return ButtonAt(focus);
}

Widget* LevelGrid::Move(const Widget& from, UiAction action) {
    const int at = IndexOf(from);
    int by = 0;
    switch (action) {
    case UiAction::Left: by = -1; break;
    case UiAction::Right: by = 1; break;
    case UiAction::Up: by = -columns; break;
    case UiAction::Down: by = columns; break;
    default: return nullptr;
    }
    // Left and Right follow the index across row ends: with 10 columns, Right from index 9 lands
    // on 10, the first tile of the next row.
    const int next = at + by;
    if (at < 0 || next < 0 || next >= Count()) {
        return nullptr;  // off the grid's edge: the screen finds what lies that way
    }
    FocusOn(next);
    // A tile outside the band is inactive; placing now makes the target active before it is handed
    // back, not a frame later.
    Place();
    return ButtonAt(next);
}

void LevelGrid::Reveal(const Widget& member) {
    if (const int at = IndexOf(member); at >= 0) {
        FocusOn(at);
        Place();
    }
}

int LevelGrid::IndexOf(const Widget& member) const {
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i].Get() == &member.Object()) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Widget* LevelGrid::ButtonAt(int index) const {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    GameObject* object = objects[static_cast<size_t>(index)].Get();
    return object ? object->GetComponent<Button>() : nullptr;
}

void LevelGrid::ScrollBy(float amount) {
    scroll = std::clamp(scroll + amount, 0.0f, MaxScroll());
}

// Only the tiles move: their pictures, numbers and stars are laid out in them.
void LevelGrid::Place() {
    for (int i = 0; i < Count(); ++i) {
        GameObject* object = objects[static_cast<size_t>(i)].Get();
        if (!object) {
            continue;
        }
        // Visibility below is judged by this resting centre, so a shake cannot make a tile at the
        // band's edge flicker.
        const Vec2 centre = CentreOf(i);
        const LevelButton* level = object->GetComponent<LevelButton>();
        const Vec2 at = centre + (level ? level->ShakeOffset() : Vec2{});
        for (const auto& component : object->Components()) {
            if (auto* widget = dynamic_cast<Widget*>(component.get())) {
                widget->rect.offset = at;
            }
        }
        object->SetActive(centre.y <= viewTop && centre.y >= viewBottom);
    }
}

// With 10 columns of 88 the first column stands at -396. Index 23 is row 2, column 3, so its x is
// -132; with viewTop 250, a cell height of 96 and no scroll, its y is 10.
Vec2 LevelGrid::CentreOf(int index) const {
    const int row = index / columns;
    const int column = index % columns;
    const float left = static_cast<float>(1 - columns) * cell.x / 2;
    return {left + static_cast<float>(column) * cell.x,
            viewTop - cell.y / 2 - static_cast<float>(row) * cell.y + scroll};
}
