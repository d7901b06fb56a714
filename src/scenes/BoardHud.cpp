#include "scenes/BoardHud.h"

#include <string>

#include "kinds/PickupKinds.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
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
constexpr float kMessageSize = 48;


// The lives and the clock in the colours of the pickups that add to them.
constexpr Color kHeart = PickupKinds::Of(PickupKind::Life).colour;
constexpr Color kClock = PickupKinds::Of(PickupKind::Time).colour;
constexpr Color kFrame{1, 1, 1, 0.55f};
constexpr Color kStatus{1, 1, 1, 0.4f};

// A rounded plate hung from the top of the screen, filled left to right with icons and labels,
// each centred on the plate's middle line.
class PlateRow {
public:
    PlateRow(Scene& in, GameObject& parent, float anchor, float pivotX, float offsetX, float width)
        : scene(in), root(parent), anchorX(anchor), left(offsetX - pivotX * width), cursor(left + kPadding) {
        const UiRect plate = RectAt(left, width, kPlateHeight);
        W::AddPlate(scene, &root, "Plate", plate, L::HudPlate, P::kHudPlate);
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

private:
    UiRect RectAt(float x, float width, float height) const {
        return {{anchorX, 1}, {0, 0.5f}, {x, -kMargin - kPlateHeight / 2}, {width, height}};
    }
    Scene& scene;
    GameObject& root;
    float anchorX;
    float left;
    float cursor;
    float gap = 0;
};

// Level and lives.
void BuildLeftPlate(Scene& scene, GameObject& root, BoardHud& hud) {
    PlateRow row(scene, root, 0, 0, kMargin, 35 * kUnit);
    Text& caption = row.Label("LevelCaption", 13 * kUnit, kCaptionSize, P::kCaption, Text::Align::Left);
    caption.text = "LEVEL";
    caption.localizationKey = "HudLevelCaption";
    caption.rect.offset.y -= kUnit / 2;  // onto the larger number's baseline
    hud.level = &row.Label("LevelLabel", 6 * kUnit, kValueSize, P::kText, Text::Align::Left);
    row.Break();
    row.Icon("LivesIcon", "heart", kHeart);
    hud.lives = &row.Label("LivesLabel", 4 * kUnit, kValueSize, P::kText, Text::Align::Left);
}

// The clock, and the bar whose full length is the level target, marked by a star at its end.
void BuildCentrePlate(Scene& scene, GameObject& root, BoardHud& hud) {
    PlateRow row(scene, root, 0.5f, 0.5f, 0, 42 * kUnit);
    row.Icon("TimeIcon", "clock", kClock);
    hud.time = &row.Label("TimeLabel", 7 * kUnit, kValueSize, P::kText, Text::Align::Left);
    row.Break();
    const UiRect bar = row.Peek(19 * kUnit, 3 * kUnit);
    W::AddImage(scene, &root, "ProgressTrack", bar, "pill", P::kTrack, L::HudContent);
    hud.progress = &W::AddImage(scene, &root, "ProgressBar", bar, "pill", P::kGold, L::HudContent);
    hud.progress->fillAmount = 0;
    W::AddImage(scene, &root, "ProgressFrame", bar, "frame", kFrame, L::HudContent);
    row.Skip(bar.size.x);
    row.Icon("TargetMark", "star", P::kGold);
}

// The score; the pause button stands on its own at the corner.
void BuildRightPlate(Scene& scene, GameObject& root, BoardHud& hud) {
    PlateRow row(scene, root, 1, 1, -kMargin - kPlateHeight - kPadding, 23 * kUnit);
    row.Icon("ScoreIcon", "coin", P::kGold);
    hud.score = &row.Label("ScoreLabel", 14 * kUnit, kValueSize, P::kText, Text::Align::Left);

    const UiRect corner{{1, 1}, {1, 1}, {-kMargin, -kMargin}, {kPlateHeight, kPlateHeight}};
    Image& face = W::AddImage(scene, &root, "PauseButton", corner, "circle", P::kHudPlate, L::HudPlate);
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

BoardHud BoardHud::Build(Scene& scene) {
    GameObject& root = scene.CreateObject("Hud");
    BoardHud hud;
    BuildLeftPlate(scene, root, hud);
    BuildCentrePlate(scene, root, hud);
    BuildRightPlate(scene, root, hud);
    BuildLabels(scene, root, hud);
    return hud;
}
