#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"

// Signs the player in to the games services when its scene begins; one live object at a time.
class GPServices : public Component {
public:
    bool Connected = false;
    bool Result = false;
    static inline Ref<GPServices> instance;

    void OnCreate() override;
    void OnBegin() override;
    // Reports to the game's leaderboard; true only if the platform answered before returning.
    bool ReportScore(int Score);

    static void ResetStatics() { instance = {}; }
};
