#pragma once

#include "soak/SoakDriver.h"

#include <random>
#include <string>

class Scene;

// Mashes everything a player can reach: swipes, taps, keys, move commands, rewards and clicks on whatever
// button is up (pause, replay, next, level select, the level grid ...). Deterministic for a seed.
class RandomDriver : public SoakDriver {
public:
    explicit RandomDriver(unsigned seed) : random(seed) {}
    std::vector<SimCommand> CommandsFor(const Engine& engine, long frame) override;

private:
    bool Chance(double p);
    float Uniform(float low, float high);
    int Between(int low, int high);
    SimCommand Command(SimCommand::Kind kind, long frame);

    void Swipe(long frame, std::vector<SimCommand>* out);
    void Tap(long frame, std::vector<SimCommand>* out);
    void HoldKey(long frame, std::vector<SimCommand>* out);
    // Steers the cutter a quarter turn on, mostly the same way round, so trails come back to the
    // ground and close.
    void Turn(long frame, std::vector<SimCommand>* out);
    static bool InMenu(const Scene& scene);
    // The name of a button a player could press now, or empty when none is up.
    std::string PressableButton(const Scene& scene);

    std::mt19937 random;
    int heading = 3;  // of Up, Right, Down, Left: the first turn goes Up
    int turnSense = 1;
    long nextTurn = 0;
    int nextLine = 1;  // each command's own line, so overlapping swipes get their own touch
};
