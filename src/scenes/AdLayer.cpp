#include "scenes/AdLayer.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiBox.h"
#include "platform/UiFlow.h"
#include "scenes/UiLayer.h"
#include "scenes/WidgetBuilder.h"
#include "services/AdPlaceholder.h"
#include "services/AdmobManager.h"
#include "ui/UiFocus.h"

namespace {
using W = WidgetBuilder;
using L = UiLayer;
using P = UiPalette;
constexpr float kUnit = W::kUnit;
constexpr float kCardWidth = 84 * kUnit;
constexpr float kCardHeight = 56 * kUnit;
constexpr float kBannerHeight = 7 * kUnit;
constexpr float kRowHeight = 10 * kUnit;  // a line of the countdown's row

// Opaque, as a full-screen advertisement covers the game: nothing under it needs drawing.
constexpr Color kCover{0.02f, 0.03f, 0.07f, 1};
constexpr Color kBannerPlate{0.98f, 0.96f, 0.90f, 0.96f};
constexpr Color kBannerText{0.10f, 0.12f, 0.20f, 1};

// A backdrop over the whole screen; everything under it is out of reach.
void AddBackdrop(Scene& scene, GameObject& cover) {
    const UiRect all = W::Fill();
    W::AddImage(scene, &cover, "AdBackdrop", all, "", kCover, L::AdCover);
    W::AddPressCatcher(scene, &cover, "AdPressCatcher", all, L::AdCover);
}

// An item of the countdown's row, at `along` of its line (0 its left end, 1 its right).
GameObject& AddSlot(Scene& scene, GameObject& row, const std::string& name, float along, const Vec2& size) {
    GameObject& slot = scene.CreateObject(name);
    slot.SetParent(&row);
    slot.AddComponent<UiBox>().rect = {{along, 0.5f}, {along, 0.5f}, {0, 0}, size};
    return slot;
}

// The countdown at the left and the close button at the right, the button under it on a narrow card.
void AddCountdownRow(Scene& scene, GameObject& card, AdPlaceholder& placeholder, UiBox& box) {
    const int content = L::AdCover + 2;
    GameObject& row = scene.CreateObject("AdCountdownRow");
    row.SetParent(&card);
    UiFlow& flow = row.AddComponent<UiFlow>();
    flow.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {2.5f * kUnit, -21 * kUnit}, {-15 * kUnit, kRowHeight}, {1, 0}};
    flow.lineHeight = kRowHeight;
    box.stackingRow = &row;
    GameObject& text = AddSlot(scene, row, "AdCountdownSlot", 0, {40 * kUnit, 5 * kUnit});
    Text& countdown = W::AddLabel(scene, &text, "AdCountdown", W::Fill(), "", 28, content, "", P::kBody);
    countdown.align = Text::Align::Left;
    placeholder.countdown = &countdown;

    GameObject& slot = AddSlot(scene, row, "AdCloseSlot", 1, {22 * kUnit, 8 * kUnit});
    Image& pill = W::AddImage(scene, &slot, AdPlaceholder::kCloseButtonName, W::Fill(), "pill",
                              {1, 1, 1, 0.16f}, content);
    Button& close = W::AddPress(pill);
    close.onClick.push_back([p = Ref<AdPlaceholder>(&placeholder)] {
        if (p) {
            p->Close();
        }
    });
    W::AddLabel(scene, &pill.Object(), "AdCloseCaption", W::Fill(), "Close", 26, content + 1, "AdClose",
                P::kText);
    placeholder.closeButton = &close;
}

// The card: a tag, a stand-in for the video, the countdown over a progress track, and the close button,
// in a box that keeps them big enough for a thumb on a small window, as far as it fits.
void AddCard(Scene& scene, GameObject& parent, AdPlaceholder& placeholder) {
    const int plate = L::AdCover + 1;
    const int content = plate + 1;
    GameObject& cover = scene.CreateObject("AdCard");
    cover.SetParent(&parent);
    UiBox& box = cover.AddComponent<UiBox>();
    box.rect =
        W::Across(0, 4 * kUnit, kCardHeight + 4 * kUnit);  // with the shadow, clear of the window's edges
    box.maxWidth = kCardWidth + 4 * kUnit;
    box.touchSized = true;
    box.shrinkToFit = true;
    W::AddImage(scene, &cover, "AdShadow", W::Across(-kUnit, 0, kCardHeight + 4 * kUnit), "shadow",
                P::kShadow, plate);
    W::AddPlate(scene, &cover, "AdPlate", W::Across(0, 4 * kUnit, kCardHeight), plate, P::kSolidPlate);
    W::AddImage(scene, &cover, "AdTag", W::Centred(0, 23 * kUnit, 34 * kUnit, 5 * kUnit), "pill", P::kOrange,
                content);
    W::AddLabel(scene, &cover, "AdTitle", W::Centred(0, 23 * kUnit, 34 * kUnit, 5 * kUnit), "Advertisement",
                26, content + 1, "AdLabel", P::kText);
    W::AddImage(scene, &cover, "AdScreen", W::Across(4 * kUnit, 16 * kUnit, 28 * kUnit), "panel", P::kBlue,
                content);
    W::AddImage(scene, &cover, "AdPlayIcon", W::Centred(0, 6 * kUnit, 10 * kUnit, 10 * kUnit), "play",
                P::kText, content + 1);
    W::AddLabel(scene, &cover, "AdSampleText", W::Across(-5 * kUnit, 20 * kUnit, 4 * kUnit),
                "The video plays here", 24, content + 1, "AdSampleText", P::kBody);
    const UiRect track = W::Across(-14 * kUnit, 16 * kUnit, kUnit);
    W::AddImage(scene, &cover, "AdProgressTrack", track, "pill", P::kTrack, content);
    placeholder.progress = &W::AddImage(scene, &cover, "AdProgress", track, "pill", P::kOrange, content + 1);
    AddCountdownRow(scene, cover, placeholder, box);
}

void AddBanner(Scene& scene, GameObject& root, AdPlaceholder& placeholder) {
    GameObject& strip = scene.CreateObject("AdBanner");
    strip.SetParent(&root);
    const UiRect top{{0.5f, 1}, {0.5f, 1}, {0, 0}, {0, kBannerHeight}, {1, 0}};
    W::AddImage(scene, &strip, "AdBannerPlate", top, "", kBannerPlate, L::AdBanner);
    W::AddLabel(scene, &strip, "AdBannerLabel", top, "Advertisement", 24, L::AdBanner + 1, "AdLabel",
                kBannerText);
    strip.SetActive(false);
    placeholder.banner = &strip;
}

void BuildPlaceholder(Scene& scene) {
    GameObject& root = scene.CreateObject(AdPlaceholder::kObjectName);
    AdPlaceholder& placeholder = root.AddComponent<AdPlaceholder>();
    GameObject& cover = scene.CreateObject("AdCover");
    cover.SetParent(&root);
    AddBackdrop(scene, cover);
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

void AdLayer::AddToFocus(const Scene& scene, UiFocus& focus) {
    const GameObject* root = scene.Find(AdPlaceholder::kObjectName);
    const AdPlaceholder* placeholder = root ? root->GetComponent<AdPlaceholder>() : nullptr;
    if (!placeholder) {
        return;
    }
    Button* close = placeholder->closeButton.Get();
    focus.AddTopmost({placeholder->cover, close, close}).covers = true;
}
