#pragma once

#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/PlayState.h"

// Signs the player in to the games services when its scene begins; one live object at a time.
class GPServices : public Component {
    struct PlayPart {
        Ref<GPServices> instance;
    };

public:
    bool Connected = false;
    bool Result = false;
    static inline PlayField<&PlayPart::instance> instance;

    void OnCreate() override;
    void OnBegin() override;
    // Reports to the game's leaderboard; true only if the platform answered before returning.
    bool ReportScore(int Score);
};
