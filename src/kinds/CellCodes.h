#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "kinds/EnemyKinds.h"

// The values a level file stores per cell: open floor, ground, or an enemy standing on open floor. The
// enemies' codes are their kinds' file codes.
enum class CellCode : int {
    Empty = 0,
    Filled = 1,
    Ball = EnemyKinds::Of(EnemyKind::Ball).fileCode,
    HeavyBall = EnemyKinds::Of(EnemyKind::Heavy).fileCode,
    Harvester = EnemyKinds::Of(EnemyKind::Harvester).fileCode,
    SuperBall = EnemyKinds::Of(EnemyKind::Super).fileCode,
};

// Every cell code, described once: the board's loader, the level thumbnails and the level generator
// read it.
struct CellCodes {
    struct Entry {
        CellCode code;
        std::optional<EnemyKind> enemy;  // the kind a level places there, if any
    };

    static constexpr std::array<Entry, 6> kTable{{
        {CellCode::Empty, {}},
        {CellCode::Filled, {}},
        {CellCode::Ball, EnemyKind::Ball},
        {CellCode::HeavyBall, EnemyKind::Heavy},
        {CellCode::Harvester, EnemyKind::Harvester},
        {CellCode::SuperBall, EnemyKind::Super},
    }};

    // The codes that place an enemy, in the table's order.
    static constexpr std::array<CellCode, 4> kEnemies = [] {
        std::array<CellCode, 4> codes{};
        size_t n = 0;
        for (const Entry& entry : kTable) {
            if (entry.enemy) {
                codes.at(n++) = entry.code;
            }
        }
        return codes;
    }();

    // Null for a value no level file may hold.
    static constexpr const Entry* Find(long long value) {
        for (const Entry& entry : kTable) {
            if (static_cast<long long>(entry.code) == value) {
                return &entry;
            }
        }
        return nullptr;
    }
    static constexpr bool IsKnown(long long value) { return Find(value) != nullptr; }

    // The enemy a cell places; none for floor, ground and unknown values.
    static constexpr std::optional<EnemyKind> EnemyAt(long long value) {
        const Entry* entry = Find(value);
        return entry ? entry->enemy : std::nullopt;
    }
    static constexpr bool IsEnemy(long long value) { return EnemyAt(value).has_value(); }
    static constexpr bool IsEnemy(CellCode code) { return IsEnemy(static_cast<long long>(code)); }
};
