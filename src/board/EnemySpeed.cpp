/*
 * Shapes the speed curve in Init and walks it in Update.
 */
#include "board/EnemySpeed.h"

#include "platform/Time.h"

#include <algorithm>

void EnemySpeed::Init(int index) {
    // Index 2 runs from 1.1 to 1.2.
    A = B = 1.0f + 0.05f * static_cast<float>(index);
    C = A + 0.1f;
    t = 0;
}

void EnemySpeed::Update() {
    t = std::min(t + Time::deltaTime / 100.0f, 1.0f);
    const float u = 1.0f - t;
    eSpeed = A * u * u + 2.0f * B * t * u + C * t * t;
}
