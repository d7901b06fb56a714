#pragma once

#include <array>

// The values stored per cell in a level file. Enemies stand on empty space.
enum class CellCode : int { Empty = 0, Filled = 1, Ball = 2, HeavyBall = 3, Harvester = 4, SuperBall = 5 };

inline constexpr std::array<CellCode, 4> EnemyKinds{CellCode::Ball, CellCode::HeavyBall, CellCode::Harvester,
                                                    CellCode::SuperBall};

inline constexpr bool IsKnownCode(long long value) { return value >= 0 && value <= 5; }

inline constexpr bool IsEnemy(CellCode code) { return code >= CellCode::Ball && code <= CellCode::SuperBall; }
