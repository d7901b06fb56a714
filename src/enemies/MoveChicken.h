#pragma once

#include "platform/Component.h"
#include "platform/NavMeshAgent.h"
#include "platform/Sequence.h"
#include "platform/Vec.h"

// A decoration that wanders beside the board: every few seconds it sets off toward a new random point.
class MoveChicken : public Component {
public:
    Ref<NavMeshAgent> _navMeshAgent;
    float _timeForNewPath = 4;  // scene
    float _minX = -32;
    float _maxX = 32;
    float _minZ = -24;
    float _maxZ = 24;
    bool inCourutine = false;

    void OnBegin() override;
    void Tick() override;
    void GetNewPath();
    Vec3 GetNewRandomPos() const;

private:
    Sequence GoRandomly();
};
