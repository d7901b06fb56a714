#pragma once

#include "board/Cell.h"
#include "enemies/Balls.h"

#include <array>

// An enemy that walks the grid cell by cell and clears the ground ahead of it.
class Harvester : public Balls {
public:
    const std::array<Cell, 4> Dir{Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}};
    MaterialRef brickMat;
    ClipRef tmpClip;       // scene
    Template MIExpl;       // scene
    ClipRef destrMapClip;  // scene
    Vec3 TargerPos;
    Vec3 CurrentPos;
    float lTime = 0;
    int Index = 0;
    int StepsLeft = 0;
    Cell currentXY;
    int dx = 0;
    int dy = 0;

    const char* KindName() const override { return "Harvester"; }
    void SetStartXY(int x, int y) { currentXY = {x, y}; }
    void OnBegin() override;
    void Tick() override;
    Vec3 CollisionWithMap(BaseMap& Map) override;
    void OnCollision() override;
    void ChangeDirectiron();

private:
    void CompleteStep();
    void ApplyEdgeRule();
    void FaceAlongLastStep();
    bool ClearCells(BaseMap& Map, const std::array<Cell, 3>& cells);
};
