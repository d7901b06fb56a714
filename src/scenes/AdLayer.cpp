#include "scenes/AdLayer.h"

#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "services/AdPlaceholder.h"
#include "services/AdmobManager.h"

namespace {
constexpr float kUnit = 8;
constexpr float kCardWidth = 84 * kUnit;
constexpr float kCardHeight = 56 * kUnit;
constexpr float kBannerHeight = 7 * kUnit;
constexpr float kWide = 4000;  // wider than any window

constexpr Color kCover{0.02f, 0.03f, 0.07f, 0.97f};
constexpr Color kPlate{0.06f, 0.09f, 0.17f, 0.98f};
constexpr Color kRim{1, 1, 1, 0.14f};
constexpr Color kScreen{0.0f, 0.45f, 0.70f, 1};  // blue: where the video would play
constexpr Color kTag{0.90f, 0.62f, 0.0f, 1};     // orange
constexpr Color kTitle{0.98f, 0.98f, 0.96f, 1};
constexpr Color kBody{0.80f, 0.86f, 0.95f, 1};
constexpr Color kTrack{0, 0, 0, 0.4f};
constexpr Color kBannerPlate{0.98f, 0.96f, 0.90f, 0.96f};
constexpr Color kBannerText{0.10f, 0.12f, 0.20f, 1};

UiRect Centred(float x, float y, float width, float height) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {width, height}};
}

template <class W>
W& AddWidget(Scene& scene, GameObject& parent, const std::string& name, const UiRect& rect, int layer) {
    GameObject& o = scene.CreateObject(name);
    o.SetParent(&parent);
    W& widget = o.AddComponent<W>();
    widget.rect = rect;
    widget.layer = layer;
    return widget;
}

Image& AddImage(Scene& scene, GameObject& parent, const std::string& name, const UiRect& rect, int layer,
                const char* sprite, const Color& color) {
    Image& image = AddWidget<Image>(scene, parent, name, rect, layer);
    image.sprite = sprite;
    image.color = color;
    return image;
}

Text& AddLabel(Scene& scene, GameObject& parent, const std::string& name, const UiRect& rect, int layer,
               const char* key, const char* english, float size, const Color& color) {
    Text& label = AddWidget<Text>(scene, parent, name, rect, layer);
    label.localizationKey = key;
    label.text = english;
    label.fontSize = size;
    label.color = color;
    return label;
}

// Everything under the cover is out of reach: an unseen, unusable button over the whole screen takes
// the presses.
void AddPressCatcher(Scene& scene, GameObject& cover) {
    const UiRect all = Centred(0, 0, kWide, 720);
    AddImage(scene, cover, "AdBackdrop", all, AdLayer::kCoverLayer, "", kCover);
    // On an object of its own: an unusable button shows its face greyed and faint.
    Image& face = AddImage(scene, cover, "AdPressCatcher", all, AdLayer::kCoverLayer, "", {0, 0, 0, 0});
    Button& catcher = face.Object().AddComponent<Button>();
    catcher.rect = all;
    catcher.layer = AdLayer::kCoverLayer;
    catcher.interactable = false;
}

// The card: a tag, a stand-in for the video, the countdown over a progress track, and the close button.
void AddCard(Scene& scene, GameObject& cover, AdPlaceholder& placeholder) {
    const int plate = AdLayer::kCoverLayer + 1;
    const int content = plate + 1;
    AddImage(scene, cover, "AdShadow", Centred(0, -kUnit, kCardWidth + 4 * kUnit, kCardHeight + 4 * kUnit),
             plate, "shadow", {0, 0, 0, 0.45f});
    AddImage(scene, cover, "AdPlate", Centred(0, 0, kCardWidth, kCardHeight), plate, "panel", kPlate);
    AddImage(scene, cover, "AdPlateRim", Centred(0, 0, kCardWidth, kCardHeight), plate, "panelFrame", kRim);
    AddImage(scene, cover, "AdTag", Centred(0, 23 * kUnit, 34 * kUnit, 5 * kUnit), content, "pill", kTag);
    AddLabel(scene, cover, "AdTitle", Centred(0, 23 * kUnit, 34 * kUnit, 5 * kUnit), content + 1, "AdLabel",
             "Advertisement", 26, kTitle);
    AddImage(scene, cover, "AdScreen", Centred(0, 4 * kUnit, 72 * kUnit, 28 * kUnit), content, "panel",
             kScreen);
    AddImage(scene, cover, "AdPlayIcon", Centred(0, 6 * kUnit, 10 * kUnit, 10 * kUnit), content + 1, "play",
             kTitle);
    AddLabel(scene, cover, "AdSampleText", Centred(0, -5 * kUnit, 68 * kUnit, 4 * kUnit), content + 1,
             "AdSampleText", "The video plays here", 24, kBody);
    const UiRect track = Centred(0, -14 * kUnit, 72 * kUnit, kUnit);
    AddImage(scene, cover, "AdProgressTrack", track, content, "pill", kTrack);
    placeholder.progress = &AddImage(scene, cover, "AdProgress", track, content + 1, "pill", kTag);
    Text& countdown =
        AddLabel(scene, cover, "AdCountdown", Centred(-10 * kUnit, -21 * kUnit, 48 * kUnit, 5 * kUnit),
                 content, "", "", 28, kBody);
    countdown.align = Text::Align::Left;
    placeholder.countdown = &countdown;

    const UiRect closeRect = Centred(28 * kUnit, -21 * kUnit, 22 * kUnit, 6 * kUnit);
    Image& pill =
        AddImage(scene, cover, AdPlaceholder::kCloseButtonName, closeRect, content, "pill", {1, 1, 1, 0.16f});
    Button& close = pill.Object().AddComponent<Button>();
    close.rect = closeRect;
    close.layer = content;
    close.onClick.push_back([p = Ref<AdPlaceholder>(&placeholder)] {
        if (p) {
            p->Close();
        }
    });
    AddLabel(scene, pill.Object(), "AdCloseCaption", closeRect, content + 1, "AdClose", "Close", 26, kTitle);
    placeholder.closeButton = &close;
}

void AddBanner(Scene& scene, GameObject& root, AdPlaceholder& placeholder) {
    GameObject& strip = scene.CreateObject("AdBanner");
    strip.SetParent(&root);
    const UiRect top{{0.5f, 1}, {0.5f, 1}, {0, 0}, {kWide, kBannerHeight}};
    AddImage(scene, strip, "AdBannerPlate", top, AdLayer::kBannerLayer, "", kBannerPlate);
    AddLabel(scene, strip, "AdBannerLabel", top, AdLayer::kBannerLayer + 1, "AdLabel", "Advertisement", 24,
             kBannerText);
    strip.SetActive(false);
    placeholder.banner = &strip;
}

void BuildPlaceholder(Scene& scene) {
    GameObject& root = scene.CreateObject(AdPlaceholder::kObjectName);
    AdPlaceholder& placeholder = root.AddComponent<AdPlaceholder>();
    GameObject& cover = scene.CreateObject("AdCover");
    cover.SetParent(&root);
    AddPressCatcher(scene, cover);
    AddCard(scene, cover, placeholder);
    cover.SetActive(false);
    placeholder.cover = &cover;
    AddBanner(scene, root, placeholder);
}
}  // namespace

// Both scenes with ads offer the rewarded video; a reward it earns becomes the flag the game polls.
AdmobManager& AdLayer::Build(Scene& scene) {
    AdmobManager& ads = scene.CreateObject(AdmobManager::kObjectName).AddComponent<AdmobManager>();
    ads.IsAdmobRewardReady = true;
    ads.gameStarted = false;
    ads.OnUserEarnedRewardEvent.push_back([&ads] { ads.IsAdmobRewardEarned = true; });
    BuildPlaceholder(scene);
    return ads;
}
