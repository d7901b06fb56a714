#pragma once

// An integer grid coordinate: x along world x, y along world z.
struct Cell {
    int x = 0;
    int y = 0;

    bool operator==(const Cell&) const = default;
};
