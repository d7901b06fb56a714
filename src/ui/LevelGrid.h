#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Vec.h"
#include "ui/DragScroll.h"
#include "ui/FocusGroup.h"

class GameObject;
class Widget;

// Lays the level buttons (this object's children, each laid out in its own tile) out in rows, as many
// columns as the window's width holds, and scrolls them through the band between the screen's header
// and footer, whatever their height; where every row fits with room to spare (a tall window), the
// columns and the tiles' size are chosen to fill the band. It scrolls them by: mouse wheel and page keys, a finger or mouse drag, and the
// screen's focus, which the arrows move from level to level with the view following it. A button whose
// centre leaves the band is hidden, so it can neither be seen nor pressed under the screen's header and
// footer.
class LevelGrid : public Component, public FocusGroup {
public:
    int maxColumns = 10;  // scene
    Vec2 cell{88, 96};    // scene: reference pixels from one button to the next
    ObjectRef header;     // scene: the widgets the band runs between
    ObjectRef footer;     // scene
    float margin = 8;     // scene: reference pixels kept clear of the header, the footer and the sides

    void Tick() override;

    float Scroll() const { return scroll; }
    float MaxScroll() const;
    int Focus() const { return focus; }
    int Columns() const { return columns; }
    // Shows the row of that button index (0-based) and puts the focus on it.
    void FocusOn(int index);
    // The button of the focused level, where the screen's focus starts.
    Widget* FocusedButton();

    Widget* Move(const Widget& from, UiAction action) override;
    bool Holds(const Widget& member) const override { return IndexOf(member) >= 0; }
    void Reveal(const Widget& member) override;

private:
    // Columns and band for the window's shape, as this object's box lays the buttons out on it.
    void Fit();
    // The number of columns and the growth of the tiles that fill a canvas of that many reference pixels
    // between the bands: no growth where the rows do not all fit.
    std::pair<int, float> Arrange(const Vec2& band) const;
    float BandEdge(const ObjectRef& band, float scale) const;
    void Collect();
    void ReadKeys();
    void ReadDrag();
    int IndexOf(const Widget& member) const;
    Widget* ButtonAt(int index) const;
    void ScrollBy(float amount);
    void Place();
    Vec2 CentreOf(int index) const;
    int Count() const { return static_cast<int>(objects.size()); }

    std::vector<ObjectRef> objects;  // the tiles by button index, in level order
    int columns = 10;
    float viewTop = 250;  // the band, in reference pixels from the screen's centre
    float viewBottom = -250;
    float dragScale = 1;  // window pixels per reference pixel of this box over the input's
    float scroll = 0;
    bool focusShown = false;  // the focused row was scrolled into view once the band was known
    int focus = 0;
    DragScroll drag;
};
