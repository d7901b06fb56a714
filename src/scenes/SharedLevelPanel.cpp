/*
 * Builds a `SharedLevelOffer` and the card it shows, and gives the offer pointers to the parts it
 * fills or switches. There are two levels of objects: the holder carries the offer and stays
 * active, while the root under it carries everything visible and is what gets hidden. The three
 * buttons call the offer's own methods, and the card is registered as the topmost panel of the
 * focus.
 */
#include "scenes/SharedLevelPanel.h"

#include <functional>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiBox.h"
#include "scenes/UiLayer.h"
#include "scenes/WidgetBuilder.h"
#include "ui/SharedLevelOffer.h"
#include "ui/UiFocus.h"

namespace {
using W = WidgetBuilder;
using L = UiLayer;
using P = UiPalette;
constexpr float kUnit = W::kUnit;
// Small enough that a thumb still hits its buttons on the smallest phone, either way up.
constexpr float kCardWidth = 64 * kUnit;
constexpr float kCardHeight = 58 * kUnit;
// Leaves 2 units free on either side of a text line in the 64 unit card.
constexpr float kLine = 60 * kUnit;
constexpr float kButtonWidth = 18 * kUnit;
// Comes to 20.5 units. The outer buttons thus end 20.5 + 9 = 29.5 units from the middle, inside
// the card's half width of 32.
constexpr float kButtonStep = kButtonWidth + 2.5f * kUnit;  // a thumb's clearance between neighbours

// `slot` counts from the middle of the row: -1 is left, 0 the middle, 1 right. `act` is the method
// a press runs on the offer, which lets one helper serve all three buttons; a press after the
// offer is gone does nothing.
Button& AddButton(Scene& scene, GameObject& card, const char* name, int slot, const char* caption,
                  const char* key, SharedLevelOffer& offer, void (SharedLevelOffer::*act)()) {
    Button& button = W::AddTextButton(
        scene, &card, name,
        W::Centred(static_cast<float>(slot) * kButtonStep, -21 * kUnit, kButtonWidth, 8 * kUnit), caption,
        key, L::OfferContent, 24, kUnit);
    button.onClick.push_back([o = Ref<SharedLevelOffer>(&offer), act] {
        if (o) {
            (o.Get()->*act)();
        }
    });
    return button;
}
}  // namespace

SharedLevelOffer& SharedLevelPanel::Build(Scene& scene, UiFocus& focus, const std::string& backScene) {
    // The offer looks for a link's level every frame, so it stays active while its panel is hidden.
    GameObject& holder = scene.CreateObject("SharedLevelOffer");
    SharedLevelOffer& offer = holder.AddComponent<SharedLevelOffer>();
    offer.backScene = backScene;
    GameObject& root = scene.CreateObject(kName);
    root.SetParent(&holder);
    offer.panel = &root;
    W::AddImage(scene, &root, "SharedLevelBackdrop", W::Fill(), "", P::kDim, L::Offer);
    // Fills the root on the `Offer` layer; the card's buttons draw one layer higher and so lie
    // over it.
    W::AddPressCatcher(scene, &root, "SharedLevelPressCatcher", W::Fill(), L::Offer);
    GameObject& card = scene.CreateObject("SharedLevelCard");
    card.SetParent(&root);
    UiBox& box = card.AddComponent<UiBox>();
    box.rect = W::Centred(0, 0, kCardWidth, kCardHeight);
    box.touchSized = true;
    box.shrinkToFit = true;
    W::AddPlate(scene, &card, "SharedLevelPlate", W::Fill(), L::Offer, P::kSolidPlate);
    offer.title = &W::AddLabel(scene, &card, "SharedLevelTitle", W::Centred(0, 25 * kUnit, kLine, 6 * kUnit),
                               "A shared level", 34, L::OfferContent, "SharedLevelTitle");
    offer.thumb = &W::Add<Image>(scene, &card, "SharedLevelThumb",
                                 W::Centred(0, 10 * kUnit, 24 * kUnit, 18 * kUnit), L::OfferContent);
    offer.message = &W::AddLabel(scene, &card, "SharedLevelMessage",
                                 W::Centred(0, -6 * kUnit, kLine, 12 * kUnit), "", 24, L::OfferContent);
    offer.playButton = &AddButton(scene, card, "SharedLevelPlayButton", -1, "Play", "SharedLevelPlay", offer,
                                  &SharedLevelOffer::Play)
                            .Object();
    offer.keepButton = &AddButton(scene, card, "SharedLevelKeepButton", 0, "Keep", "SharedLevelKeep", offer,
                                  &SharedLevelOffer::Keep)
                            .Object();
    Button& close = AddButton(scene, card, "SharedLevelCloseButton", 1, "Close", "SharedLevelClose", offer,
                              &SharedLevelOffer::Close);
    offer.closeButton = &close;
    // Records where Close stands in the row of three, 20.5 units right of the middle, so the offer
    // has that place at hand if the button is moved.
    offer.closeBesideX = close.rect.offset.x;
    focus.AddTopmost({&root, &close, {}});
    root.SetActive(false);
    return offer;
}
