#include "scenes/ReminderScreen.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiFlow.h"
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
constexpr float kLine = 20 * kUnit;    // the title and three lines of text
constexpr float kIcon = 12 * kUnit;
constexpr float kDismissWidth = 22 * kUnit;
constexpr float kMargin = 2 * kUnit;
// Beside the dismiss button down to a small phone held sideways.
constexpr float kWords = 84 * kUnit;

// A group of the strip's line, laid out in its own box.
GameObject& AddGroup(Scene& scene, GameObject& parent, const char* name, const UiRect& rect) {
    GameObject& group = scene.CreateObject(name);
    group.SetParent(&parent);
    group.AddComponent<UiBox>().rect = rect;
    return group;
}

// The strip hangs under the header, whatever its lines, as wide as the window up to a 4:3 one's. The
// reminder's words and the dismiss button share its line where there is room; on a narrow window the
// words take the whole width and the button goes under them.
UiFlow& AddStrip(Scene& scene, GameObject& root) {
    GameObject& strip = scene.CreateObject("ReminderStrip");
    strip.SetParent(&root);
    UiFlow& flow = strip.AddComponent<UiFlow>();
    flow.rect = {{0.5f, 0}, {0.5f, 1}, {0, -kUnit}, {-2 * kMargin, 0}, {1, 0}};
    flow.maxWidth = kWidth;
    flow.lineHeight = kLine;
    flow.gap = kMargin;
    return flow;
}
}  // namespace

ReminderBanner& ReminderScreen::Build(Scene& scene, GameObject& header, UiFocus& focus) {
    GameObject& root = scene.CreateObject("ReminderBanner");
    root.SetParent(&header);
    ReminderBanner& banner = root.AddComponent<ReminderBanner>();
    GameObject& strip = AddStrip(scene, root).Object();
    // The whole strip takes a press, so nothing under it does; a tap on it dismisses it too.
    const UiRect whole{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}};  // the strip to the pixel, from its corner
    Image& plate = W::AddPlate(scene, &strip, "ReminderPlate", whole, L::Reminder, P::kNotice);
    Button& tap = W::AddPress(plate);
    tap.focusable = false;  // the keys reach the same through the dismiss button
    GameObject& words = AddGroup(scene, strip, "ReminderWords", {{0, 0}, {0, 0}, {0, 0}, {0, kLine}, {1, 0}});
    words.GetComponent<UiBox>()->maxWidth = kWords;
    W::AddImage(scene, &words, "ReminderIcon",
                {{0, 0.5f}, {0, 0.5f}, {kMargin + kUnit, 0}, {6 * kUnit, 6 * kUnit}}, "clock", P::kGold,
                L::ReminderContent);
    const UiRect textColumn{{0, 1}, {0, 1}, {kIcon, -kMargin}, {-kIcon - kMargin, 4 * kUnit}, {1, 0}};
    Text& title = W::AddLabel(scene, &words, "ReminderTitle", textColumn, "", 28, L::ReminderContent);
    title.align = Text::Align::Left;
    title.color = P::kGold;
    UiRect bodyRect = textColumn;
    bodyRect.offset.y = -kMargin - 4 * kUnit;
    bodyRect.size.y = kLine - 4 * kUnit - 2 * kMargin;
    Text& body = W::AddLabel(scene, &words, "ReminderText", bodyRect, "", 24, L::ReminderContent);
    body.align = Text::Align::Left;
    banner.TitleText = &title;
    banner.BodyText = &body;
    GameObject& slot = AddGroup(scene, strip, "DismissReminderSlot",
                                {{1, 0.5f}, {1, 0.5f}, {-kMargin, 0}, {kDismissWidth, 8 * kUnit}});
    Button& dismiss = W::AddTextButton(scene, &slot, "DismissReminderButton", W::Fill(), "Got it",
                                       "GotItButton", L::ReminderContent);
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
