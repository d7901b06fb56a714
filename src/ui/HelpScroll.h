#pragma once

#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/ObjectRef.h"
#include "platform/Text.h"
#include "platform/UiBox.h"
#include "ui/DragScroll.h"
#include "ui/UiAction.h"

// The help page on any window. Where its two columns fit at a size a thumb and an eye need, it stays as
// built; elsewhere its rows stand in one column across a card that follows the window's width, their
// texts wrapping, and scroll between the card's top and its close button, which stays at the card's foot.
// The up and down keys, the page keys, the mouse wheel and a drag scroll it; a row not wholly in view is
// hidden, so nothing is drawn over the close button or outside the window.
class HelpScroll : public Component {
public:
    // One row of the page: a text, with an icon and a name at its left on a legend line.
    struct Row {
        Row(Ref<Text> line, Ref<Image> picture = {}, Ref<Text> label = {})
            : text(std::move(line)), icon(std::move(picture)), name(std::move(label)) {}

        Ref<Text> text;
        Ref<Image> icon;
        Ref<Text> name;
    };
    std::vector<Row> rows;           // scene: top to bottom
    Ref<UiBox> card;                 // scene: the box the page is laid out in
    std::vector<Ref<Widget>> spans;  // scene: what spans the card's height, grown with it (plate, shadow)
    Ref<Widget> close;               // scene: the close button

    void OnActivate() override;
    void Tick() override;

    bool InColumn() const { return column; }
    float Scroll() const { return scroll; }
    float MaxScroll() const;
    // Up and down scroll the column by a line; true when the action was used.
    bool Handle(UiAction action);

private:
    struct Rest {
        Ref<Widget> widget;
        UiRect rect;
    };
    void Capture();
    void Restore(bool showAll);
    bool ColumnsFit(const Vec2& window) const;
    void LayOutColumn(const Vec2& window);
    float RowHeight(const Row& row, float width) const;
    void ReadInput();
    void ScrollBy(float by);
    void Place();
    void PlaceRow(const Row& row, float centre, float height, bool shown);

    std::vector<Rest> wide;      // every widget's rect as built: the two columns
    std::vector<float> tops;     // each row's top in one column, reference pixels below the first's
    std::vector<float> heights;  // and its height
    float viewTop = 0;           // the band the rows scroll in, reference pixels from the card's centre
    float viewBottom = 0;
    float left = 0;  // the column's left edge and width
    float width = 0;
    float scroll = 0;
    float pixelsPerReference = 1;  // window pixels per reference pixel of the card
    bool column = false;
    DragScroll drag;
};
