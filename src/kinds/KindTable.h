#pragma once

#include <array>
#include <cstddef>

#include "kinds/Kind.h"

// The kinds of one family, indexed by the family's own enumeration (its order is the table's).
template <class Id, size_t N>
class KindTable {
public:
    constexpr explicit KindTable(const std::array<Kind, N>& all) : kinds(all) {}

    constexpr const Kind& operator[](Id id) const { return kinds[static_cast<size_t>(id)]; }
    constexpr auto begin() const { return kinds.begin(); }
    constexpr auto end() const { return kinds.end(); }

private:
    std::array<Kind, N> kinds;
};
