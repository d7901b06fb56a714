#include "scenes/BoardHud.h"

#include <string>

#include "kinds/PickupKinds.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiBox.h"
#include "platform/UiFlow.h"
#include "scenes/UiLayer.h"
#include "scenes/WidgetBuilder.h"
#include "ui/DeveloperOverlay.h"

namespace {
using W = WidgetBuilder;
using L = UiLayer;
using P = UiPalette;
constexpr float kUnit = W::kUnit;  // every length below is a multiple
constexpr float kMargin = 3 * kUnit;
constexpr float kPlateHeight = 8 * kUnit;
constexpr float kPadding = 2 * kUnit;
constexpr float kIcon = 4 * kUnit;
constexpr float kValueSize = 36;
constexpr float kCaptionSize = 24;
constexpr float kTitleSize = 26;  // a level's title: longer than a number, so smaller
constexpr float kMessageSize = 48;


// The lives and the clock in the colours of the pickups that add to them.
constexpr Color kHeart = PickupKinds::Of(PickupKind::Life).colour;
constexpr Color kClock = PickupKinds::Of(PickupKind::Time).colour;
constexpr Color kFrame{1, 1, 1, 0.55f};
constexpr Color kStatus{1, 1, 1, 0.4f};

// A rounded plate in a box of its own on the HUD's lines, filled left to right with icons and labels,
// each centred on the plate's middle line. The box hangs from the top of its line at its anchor, `x` in
// from it; it may be wider than the plate, to hold a button beside it.
class PlateRow {
public:
    PlateRow(Scene& in, GameObject& hud, const std::string& name, float anchorX, float x, float plateWidth,
             float boxWidth)
        : scene(in), root(in.CreateObject(name)) {
        root.SetParent(&hud);
        root.AddComponent<UiBox>().rect = {
            {anchorX, 1}, {anchorX, 1}, {x, -kMargin}, {boxWidth, kPlateHeight}};
        W::AddPlate(scene, &root, "Plate", RectAt(0, plateWidth, kPlateHeight), L::HudPlate, P::kHudPlate);
    }

    Image& Icon(const std::string& name, const char* sprite, const Color& color) {
        Image& icon = W::AddImage(scene, &root, name, Peek(kIcon, kIcon), sprite, color, L::HudContent);
        Skip(kIcon);
        return icon;
    }
    Text& Label(const std::string& name, float width, float size, const Color& color, Text::Align align) {
        Text& label =
            W::AddLabel(scene, &root, name, Peek(width, kPlateHeight), "", size, L::HudContent, {}, color);
        label.align = align;
        Skip(width);
        return label;
    }
    // A wider space between groups of the same plate.
    void Break() { gap = kPadding; }
    // The rect of the next `width` reference pixels, to lay several widgets over one another.
    UiRect Peek(float width, float height) const { return RectAt(cursor + gap, width, height); }
    void Skip(float width) {
        cursor += gap + width;
        gap = kUnit;
    }
    GameObject& Root() { return root; }

private:
    static UiRect RectAt(float x, float width, float height) {
        return {{0, 0.5f}, {0, 0.5f}, {x, 0}, {width, height}};
    }
    Scene& scene;
    GameObject& root;
    float cursor = kPadding;
    float gap = 0;
};

// Level and lives. A player's own level has no number: its title takes the caption's and the number's
// place (the plate as wide, for the top line still fits a 4:3 window), a long one ending in an ellipsis.
void BuildLeftPlate(Scene& scene, GameObject& root, BoardHud& hud, bool ownLevel) {
    const float width = 35 * kUnit;
    PlateRow row(scene, root, "HudLeft", 0, kMargin, width, width);
    if (ownLevel) {
        hud.level = &row.Label("LevelLabel", 20 * kUnit, kTitleSize, P::kText, Text::Align::Left);
    } else {
        Text& caption = row.Label("LevelCaption", 13 * kUnit, kCaptionSize, P::kCaption, Text::Align::Left);
        caption.text = "LEVEL";
        caption.localizationKey = "HudLevelCaption";
        caption.rect.offset.y -= kUnit / 2;  // onto the larger number's baseline
        hud.level = &row.Label("LevelLabel", 6 * kUnit, kValueSize, P::kText, Text::Align::Left);
    }
    row.Break();
    row.Icon("LivesIcon", "heart", kHeart);
    hud.lives = &row.Label("LivesLabel", 4 * kUnit, kValueSize, P::kText, Text::Align::Left);
}

// The clock, and the bar whose full length is the level target, marked by a star at its end.
void BuildCentrePlate(Scene& scene, GameObject& root, BoardHud& hud) {
    const float width = 42 * kUnit;
    PlateRow row(scene, root, "HudCentre", 0.5f, 0, width, width);
    row.Icon("TimeIcon", "clock", kClock);
    hud.time = &row.Label("TimeLabel", 7 * kUnit, kValueSize, P::kText, Text::Align::Left);
    row.Break();
    GameObject& plate = row.Root();
    const UiRect bar = row.Peek(19 * kUnit, 3 * kUnit);
    W::AddImage(scene, &plate, "ProgressTrack", bar, "pill", P::kTrack, L::HudContent);
    hud.progress = &W::AddImage(scene, &plate, "ProgressBar", bar, "pill", P::kGold, L::HudContent);
    hud.progress->fillAmount = 0;
    W::AddImage(scene, &plate, "ProgressFrame", bar, "frame", kFrame, L::HudContent);
    row.Skip(bar.size.x);
    row.Icon("TargetMark", "star", P::kGold);
}

// The score, and the pause button on its own at the corner.
void BuildRightPlate(Scene& scene, GameObject& root, BoardHud& hud) {
    const float width = 23 * kUnit;
    PlateRow row(scene, root, "HudRight", 1, -kMargin, width, width + kPadding + kPlateHeight);
    row.Icon("ScoreIcon", "coin", P::kGold);
    hud.score = &row.Label("ScoreLabel", 14 * kUnit, kValueSize, P::kText, Text::Align::Left);

    const UiRect corner{{1, 0.5f}, {1, 0.5f}, {0, 0}, {kPlateHeight, kPlateHeight}};
    Image& face = W::AddImage(scene, &row.Root(), "PauseButton", corner, "circle", P::kHudPlate, L::HudPlate);
    hud.pause = &W::AddPress(face);
    W::AddImage(scene, &face.Object(), "PauseIcon", W::Centred(0, 0, kIcon, kIcon), "pause", P::kText,
                L::HudContent);
}

void BuildLabels(Scene& scene, GameObject& root, BoardHud& hud) {
    const UiRect bottomLeft{{0, 0}, {0, 0}, {kMargin, 2 * kUnit}, {60 * kUnit, 4 * kUnit}};
    hud.reward = &W::AddLabel(scene, &DeveloperOverlay::Build(scene), "RewardStatus", bottomLeft, "",
                              kCaptionSize, L::HudContent, {}, kStatus);
    hud.reward->align = Text::Align::Left;

    const UiRect middle{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {120 * kUnit, 20 * kUnit}};
    hud.message = &W::AddLabel(scene, &root, "Message", middle, "", kMessageSize, L::HudMessage);
}
}  // namespace

BoardHud BoardHud::Build(Scene& scene, bool ownLevel) {
    // The plates share the top line where the window is wide enough and hang one under another where not.
    GameObject& root = scene.CreateObject("Hud");
    UiFlow& lines = root.AddComponent<UiFlow>();
    lines.rect = {{0.5f, 1}, {0.5f, 1}, {0, 0}, {0, kMargin + kPlateHeight}, {1, 0}};
    lines.lineHeight = kMargin + kPlateHeight;
    lines.gap = kUnit;
    lines.touchSized = true;
    BoardHud hud;
    // The corners before the middle: where only two share a line, the pause button stays at the top.
    BuildLeftPlate(scene, root, hud, ownLevel);
    BuildRightPlate(scene, root, hud);
    BuildCentrePlate(scene, root, hud);
    BuildLabels(scene, scene.CreateObject("HudMessage"), hud);
    return hud;
}
