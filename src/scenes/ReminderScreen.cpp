#include "scenes/ReminderScreen.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/UiLayer.h"
#include "scenes/WidgetBuilder.h"
#include "ui/ReminderBanner.h"
#include "ui/UiFocus.h"

namespace {
using W = WidgetBuilder;
using L = UiLayer;
using P = UiPalette;
constexpr float kUnit = W::kUnit;

constexpr float kWidth = 118 * kUnit;  // inside a 4:3 window
constexpr float kHeight = 15 * kUnit;

UiRect UnderHeader(float top, float x, float y, float w, float h) {
    return {{0.5f, 1}, {0.5f, 0.5f}, {x, -top - kHeight / 2 + y}, {w, h}};
}
}  // namespace

ReminderBanner& ReminderScreen::Build(Scene& scene, float top, UiFocus& focus) {
    GameObject& root = scene.CreateObject("ReminderBanner");
    ReminderBanner& banner = root.AddComponent<ReminderBanner>();
    // The whole strip takes a press, so nothing under it does; a tap on it dismisses it too.
    Image& plate = W::AddPlate(scene, &root, "ReminderPlate", UnderHeader(top, 0, 0, kWidth, kHeight),
                               L::Reminder, P::kNotice);
    Button& tap = W::AddPress(plate);
    tap.focusable = false;  // the keys reach the same through the dismiss button
    W::AddImage(scene, &root, "ReminderIcon",
                UnderHeader(top, -kWidth / 2 + 6 * kUnit, 0, 6 * kUnit, 6 * kUnit), "clock", P::kGold,
                L::ReminderContent);
    const float textX = -kWidth / 2 + 12 * kUnit;
    const float textW = 80 * kUnit;
    Text& title = W::AddLabel(scene, &root, "ReminderTitle",
                              UnderHeader(top, textX + textW / 2, 4 * kUnit, textW, 4 * kUnit), "", 28,
                              L::ReminderContent);
    title.align = Text::Align::Left;
    title.color = P::kGold;
    Text& body = W::AddLabel(scene, &root, "ReminderText",
                             UnderHeader(top, textX + textW / 2, -2.5f * kUnit, textW, 8 * kUnit), "", 24,
                             L::ReminderContent);
    body.align = Text::Align::Left;
    banner.TitleText = &title;
    banner.BodyText = &body;
    Button& dismiss = W::AddTextButton(scene, &root, "DismissReminderButton",
                                       UnderHeader(top, kWidth / 2 - 14 * kUnit, 0, 22 * kUnit, 7 * kUnit),
                                       "Got it", "GotItButton", L::ReminderContent);
    for (Button* button : {&tap, &dismiss}) {
        button->onClick.push_back([b = Ref<ReminderBanner>(&banner)] {
            if (b) {
                b->Dismiss();
            }
        });
    }
    // It lies over the first row of levels, so the keys stay on it until it is dismissed, as taps do.
    focus.panels.push_back({&root, &dismiss, &dismiss});
    return banner;
}
