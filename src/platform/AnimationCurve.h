#pragma once

#include <utility>
#include <vector>

// A curve through keys (time, value), linear between keys and flat beyond the ends.
class AnimationCurve {
public:
    struct Key {
        float time;
        float value;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> sortedKeys) : keys(std::move(sortedKeys)) {}

    float Evaluate(float t) const;

private:
    std::vector<Key> keys;
};
