#pragma once

// Who touches whom: Player-Enemy, Player-Pickup, Enemy-Marker, Enemy-Pickup.
enum class Layer { Player, Enemy, Pickup, Marker };

inline bool LayersTouch(Layer a, Layer b) {
    auto pair = [&](Layer p, Layer q) { return (a == p && b == q) || (a == q && b == p); };
    return pair(Layer::Player, Layer::Enemy) || pair(Layer::Player, Layer::Pickup) ||
           pair(Layer::Enemy, Layer::Marker) || pair(Layer::Enemy, Layer::Pickup);
}

// A vertical cylinder around the object's position: `radius` across, from `below` under it to `above` over it.
struct TriggerVolume {
    float radius = 0.5f;
    float below = 0.5f;
    float above = 0.5f;
    Layer layer = Layer::Enemy;
};
