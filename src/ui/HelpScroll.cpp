#include "ui/HelpScroll.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UiLayout.h"

namespace {
// Reference pixels of the card's layout in one column.
constexpr float kUnit = 8;
constexpr float kWindowMargin = 4 * kUnit;  // kept clear round the card
constexpr float kShadowMargin = 4 * kUnit;  // the card's shadow below its plate
constexpr float kEdge = 3 * kUnit;          // between the plate's edge and the column
constexpr float kCloseHeight = 8 * kUnit;   // the close button, a thumb's size at the touch scale
constexpr float kFoot = 2 * kUnit;          // below and above the close button
constexpr float kRowGap = kUnit;
constexpr float kLine = 5.5f * kUnit;  // what a key or the wheel scrolls by
// A legend line's icon, name and text, from the column's left edge.
constexpr float kIconCentre = 3 * kUnit;
constexpr float kNameLeft = 7 * kUnit;
constexpr float kNameWidth = 21 * kUnit;
constexpr float kTextLeft = 29 * kUnit;
// A text's line height and the advance of an average letter, over its size: enough for every language.
constexpr float kLineOverSize = 1.3f;
constexpr float kAdvanceOverSize = 0.6f;
constexpr float kFilled = 0.8f;  // of a line's width that words fill before the next one wraps

size_t CodePoints(const std::string& utf8) {
    return static_cast<size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The lines the text takes in a box that wide.
float LinesOf(const Text& text, float width) {
    const float letters = static_cast<float>(CodePoints(text.text));
    return std::max(1.0f,
                    std::ceil(letters * kAdvanceOverSize * text.fontSize / std::max(width * kFilled, 1.0f)));
}

// Every widget on the object, such as a button and its face, placed alike.
void PlaceAll(GameObject& object, const std::function<void(UiRect&)>& place) {
    for (const auto& component : object.Components()) {
        if (auto* widget = dynamic_cast<Widget*>(component.get())) {
            place(widget->rect);
        }
    }
}

UiRect LeftAt(float x, float y, float w, float h) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x + w / 2, y}, {w, h}};
}
}  // namespace

void HelpScroll::OnActivate() {
    scroll = 0;  // every showing starts at the top
}

void HelpScroll::Tick() {
    Capture();
    const Vec2 window = GetEngine().input.WindowSize();
    Restore(false);
    column = !ColumnsFit(window);
    if (column) {
        LayOutColumn(window);
    } else {
        Restore(true);
    }
    ReadInput();
    Place();
}

float HelpScroll::MaxScroll() const {
    const float content = tops.empty() ? 0 : tops.back() + heights.back();
    return column ? std::max(0.0f, content - (viewTop - viewBottom)) : 0;
}

bool HelpScroll::Handle(UiAction action) {
    if (!column || (action != UiAction::Up && action != UiAction::Down)) {
        return false;
    }
    ScrollBy(action == UiAction::Up ? -kLine : kLine);
    Place();
    return true;
}

void HelpScroll::Capture() {
    if (!wide.empty()) {
        return;
    }
    const auto keep = [this](Widget* widget) {
        if (!widget) {
            return;
        }
        for (const auto& component : widget->Object().Components()) {
            if (auto* each = dynamic_cast<Widget*>(component.get())) {
                wide.push_back({each, each->rect});  // a button's face too
            }
        }
    };
    keep(card.Get());
    for (const Ref<Widget>& span : spans) {
        keep(span.Get());
    }
    keep(close.Get());
    for (const Row& row : rows) {
        keep(row.text.Get());
        keep(row.icon.Get());
        keep(row.name.Get());
    }
}

// The rects as built, every row shown where both columns fit; in one column `Place` shows the rows in view.
void HelpScroll::Restore(bool showAll) {
    for (const Rest& r : wide) {
        if (Widget* widget = r.widget.Get()) {
            widget->rect = r.rect;
            if (showAll) {
                widget->Object().SetActive(true);
            }
        }
    }
}

// Both columns fit where the card, shrunk to the window, still gives its smallest control (the close
// button) a thumb's size; its texts are bigger still.
bool HelpScroll::ColumnsFit(const Vec2& window) const {
    const UiBox* box = card.Get();
    const Widget* button = close.Get();
    if (!box || !button || box->contentScale <= 0 || button->rect.size.y <= 0) {
        return true;
    }
    const float scale = UiLayout::Resolve(*box, window).scale / box->contentScale;
    return scale >= UiLayout::TouchScale(window) * UiLayout::kTouchTarget / button->rect.size.y;
}

void HelpScroll::LayOutColumn(const Vec2& window) {
    UiBox* found = card.Get();
    if (!found || found->contentScale <= 0) {
        return;
    }
    UiBox& box = *found;
    const float wideHeight = box.rect.size.y;
    box.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-kWindowMargin, 0}, {1, 0}};
    const UiPlacement placed = UiLayout::Resolve(box, window);
    const float scale = placed.scale / box.contentScale;
    pixelsPerReference = scale;
    const float plateWidth = placed.rect.size.x / placed.scale - kShadowMargin;
    left = -plateWidth / 2 + kEdge;
    width = plateWidth - 2 * kEdge;
    tops.clear();
    heights.clear();
    float content = 0;
    for (const Row& row : rows) {
        tops.push_back(content);
        heights.push_back(RowHeight(row, width));
        content += heights.back();
    }
    const float foot = kCloseHeight + 3 * kFoot;
    const float room = window.y / scale - kWindowMargin - kShadowMargin;
    const float height = std::min(content + kFoot + foot, room);
    box.rect.size.y = height + kShadowMargin;
    for (const Ref<Widget>& span : spans) {
        if (Widget* widget = span.Get()) {
            widget->rect.size.y += box.rect.size.y - wideHeight;
        }
    }
    if (Widget* c = close.Get()) {
        PlaceAll(c->Object(), [height](UiRect& rect) {
            rect.size.y = kCloseHeight;
            rect.offset.y = -height / 2 + kFoot + kCloseHeight / 2;
        });
    }
    viewTop = height / 2 - kFoot;
    viewBottom = -height / 2 + foot - kFoot;
    ScrollBy(0);  // a wider window may need less
}

float HelpScroll::RowHeight(const Row& row, float across) const {
    const Text* text = row.text.Get();
    if (!text) {
        return 0;
    }
    const float textWidth = row.name ? across - kTextLeft : across;
    return LinesOf(*text, textWidth) * text->fontSize * kLineOverSize + kRowGap;
}

void HelpScroll::ReadInput() {
    const Input& input = GetEngine().input;
    const float moved = drag.Read(input);
    if (!column) {
        return;
    }
    const float page = viewTop - viewBottom - kLine;
    for (const auto& [key, by] :
         {std::pair{"pageup", -page}, {"pagedown", page}, {"wheelup", -kLine}, {"wheeldown", kLine}}) {
        if (input.GetKeyDown(key)) {
            ScrollBy(by);
        }
    }
    const Vec2 window = input.WindowSize();
    ScrollBy(moved / (input.PixelsPerUnit() * pixelsPerReference / UiLayout::Scale(window)));
}

void HelpScroll::ScrollBy(float by) {
    scroll = std::clamp(scroll + by, 0.0f, MaxScroll());
}

void HelpScroll::Place() {
    if (!column) {
        return;
    }
    constexpr float kSlack = 0.5f;
    for (size_t i = 0; i < rows.size() && i < tops.size(); ++i) {
        const float top = viewTop - tops[i] + scroll;
        const float bottom = top - heights[i];
        PlaceRow(rows[i], (top + bottom) / 2, heights[i] - kRowGap,
                 top <= viewTop + kSlack && bottom >= viewBottom - kSlack);
    }
}

void HelpScroll::PlaceRow(const Row& row, float centre, float h, bool shown) {
    Text* text = row.text.Get();
    if (!text) {
        return;
    }
    if (Text* name = row.name.Get()) {
        text->rect = LeftAt(left + kTextLeft, centre, width - kTextLeft, h);
        name->rect = LeftAt(left + kNameLeft, centre, kNameWidth, h);
        name->Object().SetActive(shown);
    } else {
        text->rect = LeftAt(left, centre, width, h);
    }
    if (Image* icon = row.icon.Get()) {
        icon->rect.offset = {left + kIconCentre, centre};
        icon->Object().SetActive(shown);
    }
    text->Object().SetActive(shown);
}
