#include "enemies/Balls.h"

#include "platform/GameObject.h"

namespace {
// Level numbers start at 1; the remainder is kept non-negative for any number.
size_t WrapIndex(int levIndex, size_t count) {
    const long long n = static_cast<long long>(count);
    return static_cast<size_t>(((static_cast<long long>(levIndex) - 1) % n + n) % n);
}
}  // namespace

void Balls::InitMaterial(int LevIndex) {
    if (Mat.empty()) {
        return;
    }
    if (GameObject* body = enemyObj.Get()) {
        body->renderer.material = Mat[WrapIndex(LevIndex, Mat.size())];
    }
}
