/*
 * Registers level select, the board scenes and the editor scenes by name with the engine, and
 * picks the name a run starts with.
 */
#include "scenes/GameScenes.h"

#include "platform/Engine.h"
#include "scenes/BoardScene.h"
#include "scenes/EditorScene.h"
#include "scenes/LevelSelectScene.h"
#include "ui/LevelManager.h"

void GameScenes::RegisterAll(Engine& engine) {
    engine.RegisterScene(LevelSelectScene::kName, LevelSelectScene::Build);
    for (const std::string& name : BoardScene::Names()) {
        // Names of one family share a builder, which receives nothing but the scene.
        engine.RegisterScene(name, BoardScene::Build);
    }
    for (const std::string& name : EditorScene::Names()) {
        engine.RegisterScene(name, EditorScene::Build);
    }
}

std::string GameScenes::FirstScene(int level) {
    return level > 0 ? LevelManager::SceneForLevel(level) : LevelSelectScene::kName;
}
