#pragma once

#include "platform/UiBox.h"

// A box whose items (its object's children whose first widget is a UiBox) stand on lines
// `lineHeight` reference pixels high, each item at its own anchor in its line. An item that would come
// closer than `gap` to one already on the line starts the next line below, so a row that fits a wide
// window stacks on a narrow one. The box is as high as its lines; its pivot stays put. Its other children
// (a face under all its lines) are laid out in the whole box.
class UiFlow : public UiBox {
public:
    float lineHeight = 100;
    float gap = 8;
};
