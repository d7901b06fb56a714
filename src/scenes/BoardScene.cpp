/*
 * Assembles a board scene from its name: effect and enemy templates and the HUD first, then the
 * cutter, the camera, the map and the panels, joined by plain pointers. The order in Build follows
 * those links. The HUD precedes the player and the map because both take widgets from it, and the
 * map is filled before the panels and the sound receive it. Names lists the board scenes as the
 * theme table gives them.
 */
#include "scenes/BoardScene.h"

#include "board/BaseMap.h"
#include "editor/EditorSession.h"
#include "enemies/MoveChicken.h"
#include "input/TouchInput.h"
#include "kinds/ThemeKinds.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "player/Player.h"
#include "player/WayPoint.h"
#include "presentation/AudioManager.h"
#include "presentation/Camera.h"
#include "render/DynamiMesh.h"
#include "render/GapMesh.h"
#include "render/StaticMesh.h"
#include "scenes/AdLayer.h"
#include "scenes/BoardHud.h"
#include "scenes/BoardPanels.h"
#include "scenes/EffectTemplates.h"
#include "scenes/EnemyTemplates.h"
#include "scenes/PickupTemplates.h"
#include "scenes/SceneSound.h"
#include "scenes/SceneValues.h"
#include "scenes/ServiceObjects.h"
#include "scenes/ThemeMaterials.h"
#include "scenes/WidgetBuilder.h"
#include "services/Localization.h"
#include "ui/SceneFader.h"

namespace {
template <class W>
W& AddWidget(Scene& scene, GameObject& parent, const std::string& name, const UiRect& rect) {
    GameObject& o = scene.CreateObject(name);
    o.SetParent(&parent);
    W& widget = o.AddComponent<W>();
    widget.rect = rect;
    return widget;
}

Template MakeMarker() {
    return MakeTemplate("CubeWp", [](GameObject& o) {
        o.tag = "WayPointTag";
        o.renderer.model = "marker";
        o.trigger = TriggerVolume{0.4f, 0.4f, 0.4f, Layer::Marker};
        o.AddComponent<WayPoint>();
    });
}

// Two AudioSource components share the cutter's object, so the player is given a pointer to each:
// the first becomes AudioSrc, the second TimeAudioSrc. Build adds the HUD texts afterwards.
Player& BuildCutter(Scene& scene, const EffectTemplates& effects) {
    GameObject& cutter = scene.CreateObject("Torvik");
    cutter.tag = "Player";
    cutter.renderer.model = "cutter";
    cutter.trigger = TriggerVolume{0.45f, 5.5f, 0.5f, Layer::Player};
    AudioSource& rotor = cutter.AddComponent<AudioSource>();
    AudioSource& tick = cutter.AddComponent<AudioSource>();
    Player& player = cutter.AddComponent<Player>();
    player.mdlBody = &cutter;
    player.CubeWp = MakeMarker();
    player.wayExplParticle = effects.trailPiece;
    player.playerExplParticle = effects.explosion;
    player.Fireworks = effects.fireworks;
    player.AudioSrc = &rotor;
    player.TimeAudioSrc = &tick;
    return player;
}

template <class Surface>
Surface& BuildSurface(Scene& scene, const char* name) {
    GameObject& o = scene.CreateObject(name);
    return o.AddComponent<Surface>();
}

// A small creature wandering on the meadow to the left of the board.
void BuildDecoration(Scene& scene) {
    GameObject& chicken = scene.CreateObject("Chicken");
    chicken.renderer.model = "chicken";
    chicken.transform.position = {-6, 0, 24};
    chicken.AddComponent<NavMeshAgent>();
    MoveChicken& wander = chicken.AddComponent<MoveChicken>();
    // The start at x -6, z 24 lies inside this range, which stays at negative x and so clear of
    // the gap plane, whose near edge is at x 0.
    wander._minX = -12;
    wander._maxX = -3;
    wander._minZ = 2;
    wander._maxZ = 46;
}

// The camera settled over the cutter's birth cell, in the framing the player chose.
void BuildCamera(GameObject& camera, GameObject& cutter) {
    // A missing preference reads as 0, so the whole-board framing is the default.
    const bool follows = camera.GetScene().GetEngine().prefs.GetInt(Camera::kFollowKey, 0) != 0;
    const SceneValues::CameraFraming& framing =
        follows ? SceneValues::kFollowCamera : SceneValues::kWholeBoardCamera;
    Camera& follow = camera.AddComponent<Camera>();
    follow.Torvik = &cutter;
    follow.offset = framing.offset;
    follow.TorvikOffset = framing.TorvikOffset;
    follow.smoothSpeed = framing.smoothSpeed;
    // Target is asked once the cutter and the offsets are in place, and its answer is set
    // outright, so the scene opens with the camera already there. The halves aim at the middle of
    // a cell, not its corner.
    camera.transform.position = follow.Target({SceneValues::kMaxX / 2 + 0.5f, 3, 0.5f});
    camera.transform.rotation = Quat::AngleAxis(framing.pitch, {1, 0, 0});
}

// The cover starts fully opaque, so the scene opens black until the cover's alpha is lowered.
SceneFader& BuildFader(Scene& scene) {
    GameObject& root = scene.CreateObject("SceneFader");
    SceneFader& fader = root.AddComponent<SceneFader>();
    // Wider than the reference canvas, so the cover reaches the sides of any window shape.
    Image& cover = AddWidget<Image>(scene, root, "FadeImage", WidgetBuilder::Fill());
    cover.color = {0, 0, 0, 1};
    cover.layer = 100;
    fader.Img = &cover;
    return fader;
}
}  // namespace

// Built on the first call and kept for the program's life, so callers may hold on to the
// reference.
const std::vector<std::string>& BoardScene::Names() {
    static const std::vector<std::string> kNames = [] {
        std::vector<std::string> names;
        // The outer loop runs over the two name fields, so themes A and B give A's scene, B's
        // scene, A's second scene, B's second scene. Position i and position i plus the table's
        // size belong to the same theme.
        for (const auto copy : {&BoardTheme::scene, &BoardTheme::secondScene}) {
            for (const BoardTheme& theme : ThemeKinds::kTable) {
                names.emplace_back(theme.*copy);
            }
        }
        return names;
    }();
    return kNames;
}

void BoardScene::Build(Scene& scene) {
    const ThemeMaterials theme = ThemeMaterials::ForScene(scene.Name());
    const EffectTemplates effects = EffectTemplates::Make();
    const EnemyTemplates enemies = EnemyTemplates::Make(effects);
    scene.CreateObject("Localization").AddComponent<Localization>();  // a board can be the first scene
    const BoardHud hud = BoardHud::Build(scene, EditorSession::Playing() != nullptr);

    // Only the object is made here; its Camera component waits for the cutter it follows.
    GameObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";

    AdLayer::Build(scene);

    SceneSound::AddEffects(scene);

    Player& player = BuildCutter(scene, effects);
    BuildCamera(camera, player.Object());
    player.TimeText = hud.time;
    player.LifesText = hud.lives;
    player.ScoreText = hud.score;

    GameObject& swipes = scene.CreateObject("TouchInput");
    swipes.AddComponent<TouchInput>().recipient = &player.Object();

    // A quarter turn about x lays the upright quad flat. Centred on (32, 24) and scaled to 64 by
    // 48, it covers x 0 to 64 and z 0 to 48. These are literals, so a change of kMaxX or kMaxY
    // does not move them.
    GameObject& gapPlane = scene.CreateObject("GapPlane");
    gapPlane.renderer.model = "quad";
    gapPlane.transform.rotation = Quat::AngleAxis(90, {1, 0, 0});
    gapPlane.transform.position = {32, 0.01f, 24};
    gapPlane.transform.scale = {64, 48, 1};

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
    map.pauseBtn = hud.pause;
    map.TrisStatic = &BuildSurface<StaticMesh>(scene, "TrisStatic");
    map.TrisDynamic = &BuildSurface<DynamiMesh>(scene, "TrisDynamic");
    map.TrisGap = &BuildSurface<GapMesh>(scene, "TrisGap");
    map.GapPlane = &gapPlane;
    map.sceneFader = &BuildFader(scene);
    BoardPanels::Build(scene, map, hud);
    BuildDecoration(scene);
    ServiceObjects::Add(scene);
    PickupTemplates::AddSpawner(scene);
    SceneSound::AddToBoard(scene, player, map);
}
