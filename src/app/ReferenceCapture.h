#pragma once

class BaseMap;
class Player;

// The capture exactly as the rules first state it: a fresh stamped copy of the grid and a flood fill for
// every direction of every trail cell. Too slow for play; the tests and benchmarks measure the board's
// own capture against it.
class ReferenceCapture {
public:
    static void Run(BaseMap& map, Player& cutter);
};
