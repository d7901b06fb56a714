/*
 * Swaps the game-wide statics with a held copy, so that two games can take turns in one process.
 * Exchange is its own inverse: the first call puts the held game in place and the next call takes
 * it out again, so calls must come in pairs around a step. A static that is left out of Exchange
 * is shared by both games, so a new one needs a field and a swap here.
 */
#include "scenes/GameStatics.h"

#include "board/BaseMap.h"
#include "bonuses/BonusController.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicManager.h"
#include "scenes/GameScenes.h"
#include "services/GPServices.h"
#include "services/LanguageChoice.h"
#include "ui/LevelManager.h"
#include "ui/SceneFader.h"

#include <utility>

GameStatics GameStatics::Fresh() {
    GameStatics fresh;
    fresh.Exchange();  // now holds what was in place
    // The reset writes to the live statics, which is why the running game's values are moved out
    // first; the second exchange brings them back and leaves the reset values in the returned
    // object.
    GameScenes::ResetPlayState();
    fresh.Exchange();
    return fresh;
}

void GameStatics::Exchange() {
    using std::swap;
    swap(deltaTime, Time::deltaTime);
    swap(unscaledDeltaTime, Time::unscaledDeltaTime);
    swap(timeScale, Time::timeScale);
    swap(fixedDeltaTime, Time::fixedDeltaTime);
    swap(time, Time::time);
    swap(frameCount, Time::frameCount);
    swap(targetFrameRate, Time::targetFrameRate);
    // The generator is reached through a getter and a setter, so the live state is copied out
    // before the held one overwrites it.
    std::mt19937 draws = Random::State();
    Random::SetState(random);
    random = draws;

    swap(stopLogic, BaseMap::StopLogic);
    swap(settings, BaseMap::Settings);
    swap(boxHalfH, BaseMap::BoxHalfH);
    swap(acceleration, BaseMap::Acceleration);
    swap(isLogEventFail, BaseMap::IsLogEventFail);
    swap(eSpeed, EnemySpeed::eSpeed);
    swap(isGameCompleted, BonusController::IsGameCompleted);

    swap(timeLeft, Player::TimeLeft);
    swap(timeTotal, Player::TimeTotal);
    swap(score, Player::Score);
    swap(enemySpeed, Player::EnemySpeed);
    swap(playerSpeed, Player::PlayerSpeed);
    swap(cameraSlope, Player::CameraSlope);
    swap(playerTime, Player::PlayerTime);
    swap(playerLife, Player::PlayerLife);
    swap(playerScoreBonus, Player::PlayerScoreBonus);
    swap(state, Player::State);

    swap(currentLevel, LevelManager::CurrentLevel);
    swap(levelReached, LevelManager::LevelReached);
    swap(isFading, SceneFader::isFading);
    swap(soundOn, AudioManager::SoundOn);
    swap(audioManager, AudioManager::instance);
    swap(musicManager, MusicManager::instance);
    swap(gpServices, GPServices::instance);
    swap(records, LevelRecords::Current());
    std::string language = LanguageChoice::CommandLine();
    LanguageChoice::UseCommandLine(languageCommandLine);
    languageCommandLine = std::move(language);
}
