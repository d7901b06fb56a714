#include "scenes/GameScenes.h"

#include "board/BaseMap.h"
#include "bonuses/BonusController.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "player/Player.h"
#include "presentation/AudioManager.h"
#include "presentation/MusicManager.h"
#include "scenes/BoardScene.h"
#include "scenes/LevelSelectScene.h"
#include "services/GPServices.h"
#include "services/LocalizationReader.h"
#include "ui/DeveloperOverlay.h"
#include "ui/LevelManager.h"
#include "ui/LevelRecords.h"
#include "ui/SceneFader.h"

void GameScenes::RegisterAll(Engine& engine) {
    engine.RegisterScene(LevelSelectScene::kName, LevelSelectScene::Build);
    for (const std::string& name : BoardScene::Names()) {
        engine.RegisterScene(name, BoardScene::Build);
    }
}

std::string GameScenes::FirstScene(int level) {
    return level > 0 ? LevelManager::SceneForLevel(level) : LevelSelectScene::kName;
}

void GameScenes::ResetStatics() {
    ResetPlayState();
    LocalizationReader::Shared().Reset();
    DeveloperOverlay::ResetStatics();
}

void GameScenes::ResetPlayState() {
    Time::ResetStatics();
    BaseMap::ResetStatics();
    BonusController::ResetStatics();
    Player::ResetStatics();
    LevelManager::ResetStatics();
    SceneFader::ResetStatics();
    AudioManager::ResetStatics();
    MusicManager::ResetStatics();
    GPServices::ResetStatics();
    LevelRecords::Use(std::nullopt);
}
