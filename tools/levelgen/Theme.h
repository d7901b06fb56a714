#pragma once

// The families of obstacle layouts; each comes in ThemeVariants arrangements.
enum class Theme { Pillars, Islands, Bulges, Crosses, Rings, Walls, Stairs };

inline constexpr int ThemeVariants = 5;
