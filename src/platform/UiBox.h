#pragma once

#include "platform/ObjectRef.h"
#include "platform/Widget.h"

// A container that draws nothing: the box its object's children are laid out in, for a group with no
// face of its own such as a panel's card. `contentScale` grows or shrinks the box and all it holds
// about its pivot; `pictureScale` shows them so grown or shrunk as one picture, laid out and drawn at
// full size (a panel's pop: its texts are not laid out again at every step); with `shrinkToFit` a box too big for its container's box is scaled
// down, contents and all, until it fits. With `touchSized` its contents are laid out at no less than
// the touch scale, so a small window's controls stay big enough for a thumb (a box that fills its
// container keeps its size; its contents get more room per reference pixel). `grow` scales what it
// holds, and its own size in reference pixels, but not the share of its container it fills: a grid
// with room to spare shows bigger tiles.
//
// A box that fills a share of its container's width is no wider than `maxWidth` reference pixels (none
// at 0), so a card follows a narrow window and keeps its own width on a wide one. `stackingRow` names a
// flow among its children, one line high as laid out: each line more it stacks into on a narrow box makes
// the box taller by that much, moves what lies above the row up and what lies below it down by half of
// that, and grows what spans the row, so nothing crowds it. Its other children are centred in it.
class UiBox : public Widget {
public:
    float contentScale = 1;
    float pictureScale = 1;
    float grow = 1;
    bool shrinkToFit = false;
    bool touchSized = false;
    float maxWidth = 0;
    ObjectRef stackingRow;
};
