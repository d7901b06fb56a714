/*
 * Shows a snapshot of the records, taken on opening, through a fixed set of tile objects. Arrange
 * asks ScoresLayout for the positions, moves the widgets and settles how many tiles make a page;
 * ShowPage then fills those tiles from the snapshot and hides the others. Page number and page
 * size belong together, so whatever changes either one is followed by ShowPage. Ticks repeat the
 * arranging to follow the window's size.
 */
#include "ui/ScoresPanel.h"

#include <algorithm>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UiLayout.h"
#include "presentation/UiSounds.h"
#include "ui/PanelParts.h"
#include "ui/ScoresLayout.h"

namespace {
constexpr auto Show = &PanelParts::Show;
constexpr auto SetText = &PanelParts::SetText;

// Every widget of the object (a button's face and its press alike) moved to `at`, and sized to `size`
// where one is given.
void MoveTo(const ObjectRef& object, const Vec2& at, const Vec2& size = {}) {
    if (GameObject* o = object.Get()) {
        for (const auto& component : o->Components()) {
            if (auto* widget = dynamic_cast<Widget*>(component.get())) {
                widget->rect.offset = at;
                widget->rect.size = size.x > 0 ? size : widget->rect.size;
            }
        }
    }
}

// The height is left as it was, and so is the width unless one is given.
void MoveTo(const Ref<Text>& label, const Vec2& at, float width = 0) {
    if (Text* t = label.Get()) {
        t->rect.offset = at;
        t->rect.size.x = width > 0 ? width : t->rect.size.x;
    }
}

// The scale the card lays its contents out at: the window's, or a thumb's where that is larger.
float CardScale(const Vec2& window) {
    return std::max(UiLayout::Scale(window), UiLayout::TouchScale(window));
}

// The page arrows keep their desktop size where that still takes a thumb, else the smallest control's.
float ArrowSize(float scale) {
    constexpr float kDesktop = 6 * ScoresLayout::kUnit;
    // The desktop size is in reference pixels, so it is scaled to the window before it is held
    // against the thumb's size.
    return kDesktop * scale >= UiLayout::kTouchPixels * UiLayout::PixelRatio() ? kDesktop
                                                                               : UiLayout::kTouchTarget;
}
}  // namespace

ScoresPanel::Totals ScoresPanel::Sum(const std::map<int, LevelRecords::Best>& records) {
    Totals totals;
    for (const auto& [level, best] : records) {
        ++totals.won;
        // Clamped so that a record outside 0 to 3 cannot push the sum past the maximum shown
        // beside it.
        totals.stars += std::clamp(best.stars, 0, kMaxStars);
        totals.score += best.score;
    }
    return totals;
}

int ScoresPanel::PageCount() const {
    // The page size is 0 until the first Arrange, and must not be divided by.
    const int each = std::max(TilesPerPage(), 1);
    // Rounds up: 20 wins at 18 a page give (20 + 17) / 18 = 2 pages. With no wins there is still
    // one, empty page.
    return std::max(1, (static_cast<int>(won.size()) + each - 1) / each);
}

void ScoresPanel::Tick() {
    // The widgets are moved on every tick, but the tiles are refilled only when the page size has
    // changed.
    if (Arrange()) {
        ShowPage();
    }
    const Input& input = GetEngine().input;
    for (const auto& [key, by] : {std::pair{"pageup", -1}, {"pagedown", 1}}) {
        if (input.GetKeyDown(key)) {
            TurnPage(by);
        }
    }
}

bool ScoresPanel::OpenIn(const Scene& scene) {
    GameObject* object = scene.Find(kObjectName);
    ScoresPanel* panel = object ? object->GetComponent<ScoresPanel>() : nullptr;
    if (panel) {
        panel->SetOpen(true);
    }
    return panel != nullptr;
}

bool ScoresPanel::TurnPage(UiAction action) {
    // Other actions are turned down with false, which leaves them to the caller.
    if (action != UiAction::Left && action != UiAction::Right) {
        return false;
    }
    TurnPage(action == UiAction::Left ? -1 : 1);
    return true;
}

void ScoresPanel::SetOpen(bool open) {
    if (open) {
        const auto& records = LevelRecords::Current().All();
        // Copied from the map into a vector so that a page can index it; the order by level number
        // is kept.
        won.assign(records.begin(), records.end());
        // Reset before Arrange, which works out the new page from the old one.
        page = 0;
        Arrange();
        ShowTotals();
        // Called whatever Arrange returned, as the records may have changed while the page size
        // did not.
        ShowPage();
        UiSounds::PanelOpened();
    }
    Object().SetActive(open);
    Show(covered, !open);
}

void ScoresPanel::TurnPage(int by) {
    // Turning past either end stays on that page, with no wrapping round.
    const int turned = std::clamp(page + by, 0, PageCount() - 1);
    if (turned != page) {
        page = turned;
        ShowPage();
    }
}

void ScoresPanel::ShowTotals() const {
    const Totals totals = Sum(LevelRecords::Current().All());
    SetText(wonValue, std::to_string(totals.won) + " / " + std::to_string(maxLevels));
    SetText(starsValue, std::to_string(totals.stars) + " / " + std::to_string(maxLevels * kMaxStars));
    SetText(scoreValue, std::to_string(totals.score));
    Show(emptyNote, totals.won == 0);
}

bool ScoresPanel::Arrange() {
    constexpr float kTitleWidth = 80 * ScoresLayout::kUnit;
    constexpr float kNoteWidth = 104 * ScoresLayout::kUnit;
    const Vec2 window = GetEngine().input.WindowSize();
    const float scale = CardScale(window);
    // The window is divided by the scale below, so without a positive one the layout is left
    // alone.
    if (scale <= 0) {
        return false;
    }
    const ScoresLayout l =
        ScoresLayout::On(window * (1 / scale), ArrowSize(scale), static_cast<int>(tiles.size()));
    MoveTo(card, {}, l.plate);
    MoveTo(title, {0, l.title}, std::min(kTitleWidth, l.textWidth));
    const std::array<const Ref<Text>*, 3> values{&wonValue, &starsValue, &scoreValue};
    for (size_t i = 0; i < captions.size(); ++i) {
        MoveTo(captions[i], l.captions[i]);
        MoveTo(*values[i], l.values[i]);
    }
    // Only tiles with a place on the page are moved; ShowPage hides the rest.
    for (size_t i = 0; i < l.tiles.size(); ++i) {
        MoveTo(tiles[i].root, l.tiles[i]);
    }
    if (GameObject* note = emptyNote.Get()) {
        MoveTo(Ref<Text>(note->GetComponent<Text>()), l.note, std::min(kNoteWidth, l.textWidth));
    }
    MoveTo(prevButton, l.prev, {l.button, l.button});
    MoveTo(nextButton, l.next, {l.button, l.button});
    MoveTo(pageText, l.page);
    MoveTo(closeButton, l.close);
    const int fitting = static_cast<int>(l.tiles.size());
    if (fitting == perPage) {
        return false;
    }
    // For example, page 1 of 18 begins at record 18; at 10 a page that record is on page 18 / 10 =
    // 1, which shows records 10 to 19.
    const int first = page * perPage;  // the first record shown stays on the page shown
    perPage = fitting;
    page = first / std::max(perPage, 1);
    return true;
}

void ScoresPanel::ShowPage() {
    const size_t first = static_cast<size_t>(page * TilesPerPage());
    const size_t shown = static_cast<size_t>(TilesPerPage());
    for (size_t i = 0; i < tiles.size(); ++i) {
        // A null entry hides the tile, both beyond the page size and past the last record: with 20
        // wins at 18 a page, the second page fills two tiles.
        ShowTile(tiles[i], i < shown && first + i < won.size() ? &won[first + i] : nullptr);
    }
    const bool paged = PageCount() > 1;
    SetText(pageText, paged ? std::to_string(page + 1) + " / " + std::to_string(PageCount()) : "");
    // Each arrow goes away at its own end, and both do when there is a single page.
    Show(prevButton, paged && page > 0);
    Show(nextButton, paged && page + 1 < PageCount());
}

void ScoresPanel::ShowTile(const Tile& tile, const std::pair<int, LevelRecords::Best>* entry) const {
    Show(tile.root, entry != nullptr);
    if (!entry) {
        return;
    }
    SetText(tile.number, std::to_string(entry->first));
    SetText(tile.score, std::to_string(entry->second.score));
    for (size_t s = 0; s < tile.stars.size(); ++s) {
        if (Image* star = tile.stars[s].Get()) {
            // The first stars are the lit ones: a best of 2 lights indexes 0 and 1 and dims the
            // last.
            star->color = static_cast<int>(s) < entry->second.stars ? starOn : starOff;
        }
    }
}
