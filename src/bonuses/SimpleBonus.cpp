/*
 * Applies the effect before removal, because its clips play at the pickup's position.
 */
#include "bonuses/SimpleBonus.h"

void SimpleBonus::OnTouch(GameObject& other) {
    if (CanBeTakenBy(other)) {
        Get();
        Destroy();
    }
}
