#include "scenes/BoardScene.h"

#include "board/BaseMap.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "player/Player.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/SceneValues.h"
#include "scenes/ThemeMaterials.h"

namespace {
template <class W>
W& AddWidget(Scene& scene, GameObject& parent, const std::string& name, const UiRect& rect) {
    GameObject& o = scene.CreateObject(name);
    o.SetParent(&parent);
    W& widget = o.AddComponent<W>();
    widget.rect = rect;
    return widget;
}

struct Hud {
    Text* level;
    Text* reward;
    Text* message;
    Image* progress;
};

Hud BuildHud(Scene& scene) {
    GameObject& root = scene.CreateObject("Hud");
    Hud hud{};
    hud.level = &AddWidget<Text>(scene, root, "LevelLabel", {{0, 1}, {0, 1}, {24, -16}, {220, 40}});
    hud.level->align = Text::Align::Left;
    hud.reward = &AddWidget<Text>(scene, root, "RewardStatus", {{0, 0}, {0, 0}, {16, 8}, {500, 24}});
    hud.reward->fontSize = 14;
    hud.reward->color = {1, 1, 1, 0.5f};
    hud.reward->align = Text::Align::Left;
    hud.message = &AddWidget<Text>(scene, root, "Message", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 80}});
    hud.message->fontSize = 40;
    hud.progress = &AddWidget<Image>(scene, root, "ProgressBar", {{0.5f, 1}, {0.5f, 1}, {0, -20}, {400, 18}});
    hud.progress->fillAmount = 0;
    return hud;
}
}  // namespace

const std::vector<std::string>& BoardScene::Names() {
    static const std::vector<std::string> kNames{"MainGame",  "MainGameDessert",  "MainGameWinter",
                                                 "MainGame1", "MainGameDessert1", "MainGameWinter1"};
    return kNames;
}

void BoardScene::Build(Scene& scene) {
    const ThemeMaterials theme = ThemeMaterials::ForScene(scene.Name());
    const EnemyTemplates enemies = EnemyTemplates::Make(theme.ballColours);
    const Hud hud = BuildHud(scene);

    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";

    GameObject& cutter = scene.CreateObject("Torvik");
    cutter.tag = "Player";
    cutter.renderer.model = "cutter";
    cutter.AddComponent<Player>();

    GameObject& board = scene.CreateObject("Map");
    board.tag = "MapTag";
    BaseMap& map = board.AddComponent<BaseMap>();
    map.MaxX = SceneValues::kMaxX;
    map.MaxY = SceneValues::kMaxY;
    map.Up = theme.up;
    map.Gaps = theme.gaps;
    map.Down = theme.down;
    map.Enemy = enemies.ball;
    map.EnemyH = enemies.heavy;
    map.EnemyB = enemies.bomb;
    map.EnemyHarvester = enemies.harvester;
    map.SBall = enemies.super;
    map.LevText = hud.level;
    map.txtRew = hud.reward;
    map.MessageText = hud.message;
    map.PersentImg = hud.progress;
}
