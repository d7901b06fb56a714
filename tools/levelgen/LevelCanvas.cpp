#include "LevelCanvas.h"

#include <algorithm>

LevelCanvas::LevelCanvas() { cells.fill(CellCode::Empty); }

LevelCanvas LevelCanvas::WithStrip() {
    LevelCanvas canvas;
    canvas.FillRect({0, 0, Width, StripWidth});
    canvas.FillRect({0, Height - StripWidth, Width, StripWidth});
    canvas.FillRect({0, 0, StripWidth, Height});
    canvas.FillRect({Width - StripWidth, 0, StripWidth, Height});
    return canvas;
}

void LevelCanvas::Set(int x, int y, CellCode code) {
    if (InBounds(x, y)) {
        cells[Index(x, y)] = code;
    }
}

void LevelCanvas::PaintRect(const CellRect& area, CellCode code) {
    const int left = std::max(area.x, 0);
    const int right = std::min(area.x + area.width, Width);
    const int bottom = std::max(area.y, 0);
    const int top = std::min(area.y + area.height, Height);
    for (int x = left; x < right; ++x) {
        for (int y = bottom; y < top; ++y) {
            cells[Index(x, y)] = code;
        }
    }
}

void LevelCanvas::FillEllipse(double centreX, double centreY, double radiusX, double radiusY) {
    for (int x = 0; x < Width; ++x) {
        for (int y = 0; y < Height; ++y) {
            const double dx = (x + 0.5 - centreX) / radiusX;
            const double dy = (y + 0.5 - centreY) / radiusY;
            if (dx * dx + dy * dy <= 1.0) {
                cells[Index(x, y)] = CellCode::Filled;
            }
        }
    }
}

bool LevelCanvas::InOpening(int offset, int length, int openingWidth) {
    const int start = (length - openingWidth) / 2;
    return offset >= start && offset < start + openingWidth;
}

void LevelCanvas::DrawRing(const CellRect& outer, int thickness, Side opening, int openingWidth) {
    for (int dx = 0; dx < outer.width; ++dx) {
        for (int dy = 0; dy < outer.height; ++dy) {
            const bool left = dx < thickness;
            const bool right = dx >= outer.width - thickness;
            const bool bottom = dy < thickness;
            const bool top = dy >= outer.height - thickness;
            if (!(left || right || bottom || top)) {
                continue;
            }
            const bool gapAcross = opening == Side::Left || opening == Side::Right;
            const bool onOpeningSide = (opening == Side::Left && left) || (opening == Side::Right && right) ||
                                       (opening == Side::Bottom && bottom) || (opening == Side::Top && top);
            const bool gap = onOpeningSide && (gapAcross ? InOpening(dy, outer.height, openingWidth)
                                                         : InOpening(dx, outer.width, openingWidth));
            if (!gap) {
                Set(outer.x + dx, outer.y + dy, CellCode::Filled);
            }
        }
    }
}

void LevelCanvas::MirrorLeftToRight() {
    for (int x = 0; x < Width / 2; ++x) {
        for (int y = 0; y < Height; ++y) {
            cells[Index(Width - 1 - x, y)] = cells[Index(x, y)];
        }
    }
}

void LevelCanvas::MirrorBottomToTop() {
    for (int x = 0; x < Width; ++x) {
        for (int y = 0; y < Height / 2; ++y) {
            cells[Index(x, Height - 1 - y)] = cells[Index(x, y)];
        }
    }
}

int LevelCanvas::Count(CellCode code) const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), code));
}

int LevelCanvas::LayoutDifference(const LevelCanvas& other) const {
    int differing = 0;
    for (int i = 0; i < CellCount; ++i) {
        const bool filledHere = cells[i] == CellCode::Filled;
        const bool filledThere = other.cells[i] == CellCode::Filled;
        differing += filledHere != filledThere ? 1 : 0;
    }
    return differing;
}

std::string LevelCanvas::Picture() const {
    std::string picture;
    picture.reserve((Width + 1) * Height);
    for (int y = Height - 1; y >= 0; --y) {
        for (int x = 0; x < Width; ++x) {
            const CellCode code = At(x, y);
            if (code == CellCode::Filled) {
                picture += '#';
            } else if (code == CellCode::Empty) {
                picture += '.';
            } else {
                picture += static_cast<char>('0' + static_cast<int>(code));
            }
        }
        picture += '\n';
    }
    return picture;
}
