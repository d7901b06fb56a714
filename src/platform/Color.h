/*
 * A colour whose four channels default to 1 and compare exactly, without tolerance.
 */
#pragma once

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    bool operator==(const Color&) const = default;
};
