#pragma once

#include "platform/Widget.h"

// A container that draws nothing: the box its object's children are laid out in, for a group with no
// face of its own such as a panel's card. `contentScale` grows or shrinks the box and all it holds
// about its pivot (a panel's pop); with `shrinkToFit` a box too big for its container's box is scaled
// down, contents and all, until it fits. With `touchSized` its contents are laid out at no less than
// the touch scale, so a small window's controls stay big enough for a thumb (a box that fills its
// container keeps its size; its contents get more room per reference pixel). `grow` scales what it
// holds, and its own size in reference pixels, but not the share of its container it fills: a grid
// with room to spare shows bigger tiles. A `maxWidth` (reference pixels) stops a box that fills its
// container's width from growing past it, so a card follows a narrow window and keeps its width on a wide
// one.
class UiBox : public Widget {
public:
    float contentScale = 1;
    float maxWidth = 0;  // none
    float grow = 1;
    bool shrinkToFit = false;
    bool touchSized = false;
};
