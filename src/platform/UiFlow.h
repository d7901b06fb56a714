#pragma once

#include "platform/UiBox.h"

// A box whose items (its object's children whose first widget is a UiBox) stand on lines
// `lineHeight` reference pixels high, each item at its own anchor in its line. An item that would come
// closer than `gap` to one already on the line starts the next line below, so a row that fits a wide
// window stacks on a narrow one. The box is as high as its lines; its pivot stays put. Its other children
// (a face under all its lines) are laid out in the whole box. A `packed` flow stands its items side by
// side instead, `gap` apart in the order of its children, as many on a line as it holds, each line centred:
// an item is laid out in a slot as wide as it is. With a `slimWidth` (reference pixels) the flow keeps to
// that width while its lines fit its container's height and widens only where they do not: a card of
// rows stands in one column, and in two on a window too low for one.
class UiFlow : public UiBox {
public:
    float lineHeight = 100;
    float gap = 8;
    bool packed = false;
    float slimWidth = 0;  // none
};
