#pragma once

#include "platform/Component.h"

class BaseMap;

// The player's cutter.
class Player : public Component {
public:
    enum STATE : int32_t {
        cmIdle = 0,
        cmMoveLeft = 1,
        cmMoveRight = 2,
        cmMoveUp = 3,
        cmMoveDown = 4,
        cmDestruction = 5,
        cmBorning = 6,
        cmAwaitBorning = 7,
        cmLevelCompleted = 8,
        cmGameOverPrepare = 9,
        cmGameOver = 10,
        cmGameCompleted = 11,
    };

    static inline float TimeLeft = 0;
    static inline float TimeTotal = 0;
    static inline int32_t Score = 0;
    static inline STATE State = cmIdle;

    bool TitTokPaused = false;
    bool AlreadyCollided = false;
    int32_t x = 0;
    int32_t y = 0;

    static const char* StateName(STATE state);
    static void ResetStatics();

    // New-level values: the clock back to 60 s.
    void Reset();
};
