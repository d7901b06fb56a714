#pragma once

// The difficulty settings; every level gets the same values.
struct DIFFICULT {
    float ScoreScale = 0;
    float EnemySpeedScale = 0;
    int EnemyDec = 0;
    bool PossibleCrossWay = false;
    int MaxBombs = 0;
};
