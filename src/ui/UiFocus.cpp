/*
 * Keeps one widget focused on the open panel and turns key presses into focus moves, slider steps
 * and clicks. Each tick settles the focus, lets the keys act and settles again. Settling finds the
 * first open panel in the list and picks a start when the panel changed or the focus no longer
 * fits it. A key goes to the panel's own handler first, then to a press, a walk in reading order
 * or a move by direction. Focus changes go through SetFocus, which keeps the widgets' flags in
 * step with the stored reference.
 */
#include "ui/UiFocus.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "platform/UiLayout.h"
#include "ui/FocusGroup.h"
#include "presentation/UiSounds.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>

namespace {
// A widget on the reference canvas, y up: the keys move the same way whatever the window's shape.
ScreenRect OnCanvas(const Widget& widget) {
    return UiLayout::Place(widget, {UiLayout::kReferenceWidth, UiLayout::kReferenceHeight});
}

Vec2 Centre(const Widget& widget) {
    const ScreenRect r = OnCanvas(widget);
    return r.min + r.size * 0.5f;
}

Vec2 Direction(UiAction action) {
    switch (action) {
    case UiAction::Up: return {0, 1};
    case UiAction::Down: return {0, -1};
    case UiAction::Left: return {-1, 0};
    default: return {1, 0};
    }
}

// How far `to` lies from `from` the way `direction` points, and across it; `inLine` when their faces
// overlap across the way, as the next button in a row or a column does.
struct Offset {
    float along;
    float across;
    bool inLine;
};

// Measures between centres. For Up, from (100, 100) to (130, 200) is 100 along and 30 across; for
// Down the same pair gives -100 along. With both faces 80 wide the reach is (80 + 80) / 2 = 80, so
// 30 across counts as in line.
Offset OffsetOf(const Widget& from, const Widget& to, const Vec2& direction) {
    const Vec2 d = Centre(to) - Centre(from);
    const bool vertical = direction.x == 0;
    const float along = vertical ? d.y * direction.y : d.x * direction.x;
    const float across = std::abs(vertical ? d.x : d.y);
    const Vec2 sizes = OnCanvas(from).size + OnCanvas(to).size;
    const float reach = (vertical ? sizes.x : sizes.y) / 2;
    return {along, across, across < reach};
}

// The control nearest that way: one in line first, else the one least off the line; none when nothing
// lies that way.
Widget* Nearest(const std::vector<Widget*>& controls, const Widget& from, UiAction action) {
    const Vec2 direction = Direction(action);
    Widget* best = nullptr;
    auto bestScore = std::make_tuple(true, std::numeric_limits<float>::max());
    for (Widget* control : controls) {
        const Offset o = OffsetOf(from, *control, direction);
        // Zero or less along means the control lies level with the start or behind it, so an arrow
        // can't pick it.
        if (control == &from || o.along <= 0) {
            continue;
        }
        const auto score = std::make_tuple(!o.inLine, o.inLine ? o.along : o.along + 2 * o.across);
        if (score < bestScore) {
            bestScore = score;
            best = control;
        }
    }
    return best;
}

// The walk starts at the object itself, so a root counts as under itself. A null root accepts
// every object, which is what a panel for the whole screen needs.
bool IsUnder(const GameObject* root, const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->transform.parent.Get()) {
        if (o == root) {
            return true;
        }
    }
    return root == nullptr;
}
}  // namespace

// Takes null, so callers can pass an unset reference straight in. Only buttons have further flags
// to pass; a widget that is no button, toggle or slider is refused even when active.
bool UiFocus::Usable(const Widget* control) {
    if (!control || !control->Object().IsActive()) {
        return false;
    }
    if (const auto* button = dynamic_cast<const Button*>(control)) {
        return button->interactable && button->focusable;
    }
    return dynamic_cast<const Toggle*>(control) != nullptr || dynamic_cast<const Slider*>(control) != nullptr;
}

void UiFocus::Press(Widget* control) {
    if (!Usable(control)) {
        return;
    }
    if (auto* button = dynamic_cast<Button*>(control)) {
        button->Click();
    } else if (auto* toggle = dynamic_cast<Toggle*>(control)) {
        toggle->Click();
    }
    UiSounds::Pressed(control->Object());
}

// Searches from the control upwards, so the nearest enclosing group wins when groups are nested.
FocusGroup* UiFocus::GroupOf(const Widget& control) {
    for (const GameObject* o = &control.Object(); o; o = o->transform.parent.Get()) {
        for (const auto& component : o->Components()) {
            if (auto* group = dynamic_cast<FocusGroup*>(component.get())) {
                return group;
            }
        }
    }
    return nullptr;
}

UiFocus::Panel* UiFocus::OpenPanel() {
    return const_cast<Panel*>(std::as_const(*this).OpenPanel());
}

const UiFocus::Panel* UiFocus::OpenPanel() const {
    for (const Panel& panel : panels) {
        const GameObject* root = panel.root.Get();
        // A panel without a root is open as soon as the search reaches it, so panels listed after
        // it are not considered. It belongs at the end of the list.
        if (root ? root->IsActive() : panel.root == ObjectRef()) {
            return &panel;
        }
    }
    return nullptr;
}

std::vector<Widget*> UiFocus::Candidates(const Panel& panel) const {
    std::vector<Widget*> found;
    const std::function<void(GameObject&)> visit = [&](GameObject& o) {
        for (const auto& component : o.Components()) {
            // A component that is no widget casts to null, which Usable turns away.
            if (auto* control = dynamic_cast<Widget*>(component.get()); Usable(control)) {
                found.push_back(control);
            }
        }
        for (const ObjectRef& child : o.transform.children) {
            if (GameObject* c = child.Get()) {
                visit(*c);
            }
        }
    };
    if (GameObject* root = panel.root.Get()) {
        visit(*root);
    } else {
        // Only objects without a parent start a visit, since visit goes down to the children
        // itself; starting at each object would list nested controls more than once.
        for (const auto& object : GetScene().Objects()) {
            if (!object->transform.parent.Get()) {
                visit(*object);
            }
        }
    }
    // The canvas has y up, so the negated y puts higher controls first and x orders those at the
    // same height: (100, 500), (300, 500), (100, 200). Controls with equal centres keep the order
    // in which they were visited.
    std::stable_sort(found.begin(), found.end(), [](const Widget* a, const Widget* b) {
        const Vec2 ca = Centre(*a);
        const Vec2 cb = Centre(*b);
        return std::make_tuple(-ca.y, ca.x) < std::make_tuple(-cb.y, cb.x);
    });
    return found;
}

// The focus is settled before the keys act and again after, so a panel that a key opened or closed
// shows its focus in the same frame.
UiFocus::Panel& UiFocus::AddTopmost(Panel panel) {
    // Appends, then rotates the last element to the front, which leaves the other panels in their
    // order. The returned reference holds only until the list next changes.
    panels.push_back(std::move(panel));
    std::rotate(panels.begin(), panels.end() - 1, panels.end());
    return panels.front();
}

void UiFocus::Tick() {
    Settle();
    HandleKeys(GetEngine().input);
    Settle();
}

void UiFocus::Settle() {
    Panel* open = OpenPanel();
    Panel* before = settledOn;
    settledOn = open;
    if (!open) {
        SetFocus(nullptr);
        return;
    }
    // Both conditions matter: a newly opened panel needs its own start even if the old focus would
    // pass, and an unchanged panel needs a new one once its control is gone or disabled.
    if (open == before && Focusable(*open, focused.Get())) {
        return;
    }
    Widget* start = StartOn(*open, before);
    // With an `entry` that yields nothing the focus is cleared instead of falling back to reading
    // order. The next Settle asks again, as an empty focus is not Focusable.
    if (start || open->entry) {
        SetFocus(start);  // none yet: the screen has not made it
        return;
    }
    const std::vector<Widget*> controls = Candidates(*open);
    SetFocus(controls.empty() ? nullptr : controls.front());
}

// Panels are listed topmost first: one that opens over another takes note of the focus under it, and the
// one under it gets that back when it closes.
Widget* UiFocus::StartOn(Panel& panel, Panel* before) {
    // Panels sit in one vector, so a lower address means nearer the top. In [help, screen],
    // opening help finds screen at a higher address and stores the focus there; closing help finds
    // it at a lower one, and screen takes its stored focus back.
    if (before && before > &panel) {
        before->left = focused;
    }
    Widget* left = panel.left.Get();
    // Cleared on each start, so a remembered focus is offered once and can't return at a later
    // opening.
    panel.left = {};
    if (before && before < &panel && Focusable(panel, left)) {
        return left;
    }
    if (Widget* first = panel.first.Get(); Focusable(panel, first)) {
        return first;
    }
    Widget* entry = panel.entry ? panel.entry() : nullptr;
    return Focusable(panel, entry) ? entry : nullptr;
}

// A level scrolled out of view keeps the focus; anything else that went away loses it.
bool UiFocus::Focusable(const Panel& panel, const Widget* control) {
    if (!control || !IsUnder(panel.root.Get(), control->Object())) {
        return false;
    }
    if (Usable(control)) {
        return true;
    }
    // Reached when the control itself is not usable: its group must still hold it and its parent
    // must still be active.
    const FocusGroup* group = GroupOf(*control);
    const GameObject* parent = control->Object().transform.parent.Get();
    return group && group->Holds(*control) && parent && parent->IsActive();
}

void UiFocus::HandleKeys(const Input& input) {
    const Panel* open = OpenPanel();
    const bool cover = open && open->covers;
    // Back is tested before the pause key and before Read's order, so it wins over any other key
    // that goes down in the same frame.
    const bool back = UiActions::Down(input, UiAction::Back, cover);
    if (!back && !cover && input.GetKeyDown("pause")) {
        // An unset reference gives null here, which Press ignores.
        Press(open ? open->pauseKey.Get() : pauseButton.Get());
        return;
    }
    const std::optional<UiAction> action = back ? UiAction::Back : UiActions::Read(input, cover);
    if (!action) {
        return;
    }
    if (open) {
        Act(*open, *action);
    } else if (back) {
        Press(pauseButton.Get());
    }
}

void UiFocus::Act(const Panel& panel, UiAction action) {
    // The panel's handler sees the action first, Back and Accept included; returning true ends the
    // handling.
    if (panel.handles && panel.handles(action)) {
        return;
    }
    switch (action) {
    case UiAction::Accept: Accept(); return;
    case UiAction::Back: Press(panel.back.Get()); return;
    case UiAction::Next: Step(Candidates(panel), 1); return;
    case UiAction::Previous: Step(Candidates(panel), -1); return;
    default: Move(panel, action); return;
    }
}

void UiFocus::Move(const Panel& panel, UiAction action) {
    Widget* from = focused.Get();
    if (!from) {
        return;
    }
    // Only left and right set the slider; up and down go on to the search below, so the focus can
    // leave it.
    if (auto* slider = dynamic_cast<Slider*>(from);
        slider && (action == UiAction::Left || action == UiAction::Right)) {
        slider->StepBy(action == UiAction::Left ? -1 : 1);
        return;
    }
    // The group is asked before the geometry. Null from it means it has no move that way, and the
    // whole panel is searched.
    if (FocusGroup* group = GroupOf(*from)) {
        if (Widget* next = group->Move(*from, action)) {
            SetFocus(next);
            return;
        }
    }
    const std::vector<Widget*> controls = Candidates(panel);
    if (Widget* next = Nearest(controls, *from, action)) {
        SetFocus(next);
    } else {
        Step(controls, action == UiAction::Down || action == UiAction::Right ? 1 : -1);
    }
}

void UiFocus::Step(const std::vector<Widget*>& controls, int by) {
    if (controls.empty()) {
        return;
    }
    const auto at = std::find(controls.begin(), controls.end(), focused.Get()) - controls.begin();
    const auto n = static_cast<long>(controls.size());
    // Adding n before the second remainder keeps the index from going negative: with 4 controls,
    // stepping back from 0 gives (-1 + 4) % 4 = 3, and stepping on from 3 gives 0.
    SetFocus(controls[static_cast<size_t>(((at + by) % n + n) % n)]);
}

// A level scrolled away comes back into view as it is pressed.
void UiFocus::Accept() {
    Widget* control = focused.Get();
    if (!control) {
        return;
    }
    if (FocusGroup* group = GroupOf(*control)) {
        // Comes before the press because Press ignores a control whose object is inactive.
        group->Reveal(*control);
    }
    Press(control);
}

void UiFocus::SetFocus(Widget* control) {
    Widget* previous = focused.Get();
    // An unchanged focus returns here, so the group is asked to reveal a control only when the
    // focus moves to it.
    if (previous == control) {
        return;
    }
    if (previous) {
        previous->focused = false;
    }
    focused = control;
    if (control) {
        control->focused = true;
        if (FocusGroup* group = GroupOf(*control)) {
            group->Reveal(*control);
        }
    }
}
