#pragma once

#include "board/DIFFICULT.h"
#include "board/EnemySpeed.h"
#include "platform/ObjectRef.h"
#include "player/BonusData.h"
#include "player/Player.h"
#include "player/SingleUseBonusData.h"
#include "ui/LevelRecords.h"

#include <cstdint>
#include <random>
#include <string>

class AudioManager;
class GPServices;
class MusicManager;

// Every game-wide static that a game in play reads and writes, held aside. A second game in the same
// process (a demo behind the menu) keeps its own copy and trades it in for each of its steps, so the
// two never see each other's clock, random draws, level, score, records or sound managers. The
// localisation sheets stay shared: both games show the same language.
class GameStatics {
public:
    // The state a new run starts from, as after a reset; what is in place now stays in place.
    static GameStatics Fresh();

    // Trades the held values with the ones in place: once to step in, once more to step out.
    void Exchange();

    std::string languageCommandLine;

private:
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0;
    float time = 0;
    long frameCount = 0;
    int targetFrameRate = 0;
    std::mt19937 random;

    bool stopLogic = false;
    DIFFICULT settings{};
    float boxHalfH = 1;
    EnemySpeed acceleration{};
    bool isLogEventFail = false;
    float eSpeed = 0;
    bool isGameCompleted = false;

    float timeLeft = 0;
    float timeTotal = 0;
    int32_t score = 0;
    BonusData enemySpeed{};
    BonusData playerSpeed{};
    SingleUseBonusData cameraSlope{};
    SingleUseBonusData playerTime{};
    SingleUseBonusData playerLife{};
    SingleUseBonusData playerScoreBonus{};
    Player::STATE state = Player::cmIdle;

    int32_t currentLevel = 0;
    int32_t levelReached = 1;
    bool isFading = false;
    int32_t soundOn = 1;
    Ref<AudioManager> audioManager;
    Ref<MusicManager> musicManager;
    Ref<GPServices> gpServices;
    LevelRecords records;
};
