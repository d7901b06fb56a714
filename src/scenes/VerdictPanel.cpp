/*
 * Builds the plate of a `VerdictBox` from the top down and gives the box pointers to the parts it
 * switches and fills. `Rows` hands out one rect after another, so the order of the calls in
 * `Build` is the order on the plate, and a new row pushes down those after it. Parts that take
 * turns share one rect: the start and stop buttons, and the three verdict words. The box sits on
 * the root while the visible parts hang from the card below it.
 */
#include "scenes/VerdictPanel.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiBox.h"
#include "scenes/WidgetBuilder.h"
#include "ui/VerdictBox.h"

namespace {
using W = WidgetBuilder;
using P = UiPalette;
constexpr float kUnit = W::kUnit;
constexpr float kMargin = 2 * kUnit;
constexpr float kTitleSize = 22;
constexpr float kStatusSize = 19;  // up to two lines
constexpr float kLineSize = 18;
constexpr float kWordSize = 28;
constexpr float kButtonHeight = 64;  // a thumb's

constexpr Color kFair{0.45f, 0.86f, 0.45f, 1};
constexpr Color kTooHard{0.96f, 0.42f, 0.36f, 1};

// The rows from the top of the plate down, each a height; `Row` gives the next one's rect.
class Rows {
public:
    explicit Rows(float across) : width(across) {}
    // `top` is the distance already used from the plate's top edge, and the rect is centred in
    // what comes next, with y upward from the middle. The top edge is at 304 / 2 = 152, so with 40
    // used a row of 64 gets y = 152 - 40 - 32 = 80, and 104 are used after it. Nothing stops rows
    // from running past the bottom, so their sum has to stay within `kHeight`.
    UiRect Row(float height) {
        const float y = VerdictPanel::kHeight / 2 - top - height / 2;
        top += height;
        return W::Centred(0, y, width, height);
    }
    void Gap(float height) { top += height; }

private:
    float width;
    // Starts as the margin above the first row.
    float top = 1.5f * kUnit;
};

// A line without `key` and `english` starts empty, for a text that is filled in later.
Text& Line(Scene& scene, GameObject& parent, const std::string& name, const UiRect& rect, float size,
           const Color& color, int layer, const std::string& key = {}, const std::string& english = {}) {
    return W::AddLabel(scene, &parent, name, rect, english, size, layer, key, color);
}
}  // namespace

VerdictBox& VerdictPanel::Build(Scene& scene, GameObject& parent, const UiRect& place,
                                std::function<EditorBoard()> board, int layer) {
    GameObject& root = scene.CreateObject("VerdictPanel");
    root.SetParent(&parent);
    UiBox& box = root.AddComponent<UiBox>();
    box.rect = place;
    // The caller's size and fill are overridden, because `Rows` counts from exactly this height.
    box.rect.size = {kWidth, kHeight};
    box.rect.fill = {};
    box.shrinkToFit = true;
    box.touchSized = true;
    GameObject& card = scene.CreateObject("VerdictCard");
    card.SetParent(&root);
    card.AddComponent<UiBox>().rect = W::Fill();
    W::AddPlate(scene, &card, "VerdictPlate", W::Fill(), layer);
    // Every part starts shown, so its texts take the language as it begins; the box hides what is not
    // due before the first frame is drawn.
    VerdictBox& verdict = root.AddComponent<VerdictBox>();
    verdict.board = std::move(board);
    verdict.card = &card;

    const float inner = kWidth - 2 * kMargin;
    Rows rows(inner);
    Line(scene, card, "VerdictTitle", rows.Row(3.5f * kUnit), kTitleSize, P::kCaption, layer + 1,
         "VerdictTitle", "Bot verdict");
    rows.Gap(kUnit / 2);
    // Taken once and used for both buttons; a second `Row` call would move Stop below the start
    // button.
    const UiRect button = rows.Row(kButtonHeight);
    verdict.start =
        &W::AddTextButton(scene, &card, "VerdictStart", button, "Bot test", "VerdictStart", layer + 1);
    verdict.stop = &W::AddTextButton(scene, &card, "VerdictStop", button, "Stop", "VerdictStop", layer + 1);
    rows.Gap(kUnit / 2);
    verdict.status =
        &Line(scene, card, "VerdictStatus", rows.Row(6 * kUnit), kStatusSize, P::kText, layer + 1);

    const UiRect track = rows.Row(1.5f * kUnit);
    verdict.bar = &scene.CreateObject("VerdictBar");
    verdict.bar->SetParent(&card);
    // The bar's box is the row itself, so track and fill just fill it and move along with it.
    verdict.bar->AddComponent<UiBox>().rect = track;
    W::AddImage(scene, verdict.bar, "VerdictBarTrack", W::Fill(), "pill", P::kTrack, layer + 1);
    verdict.barFill =
        &W::AddImage(scene, verdict.bar, "VerdictBarFill", W::Fill(), "pill", P::kGold, layer + 2);
    // The fill has the track's full rect, one layer above it; how much of it shows is set by this
    // amount, none at first.
    verdict.barFill->fillAmount = 0;

    rows.Gap(kUnit);
    verdict.results = &scene.CreateObject("VerdictResults");
    verdict.results->SetParent(&card);
    // The group fills the card and so has the same middle, which keeps the rects from `rows` valid
    // for its children.
    verdict.results->AddComponent<UiBox>().rect = W::Fill();
    verdict.winTime = &Line(scene, *verdict.results, "VerdictMeanTime", rows.Row(3 * kUnit), kLineSize,
                            P::kBody, layer + 1);
    verdict.livesUsed =
        &Line(scene, *verdict.results, "VerdictLives", rows.Row(3 * kUnit), kLineSize, P::kBody, layer + 1);
    verdict.stars =
        &Line(scene, *verdict.results, "VerdictStars", rows.Row(3 * kUnit), kLineSize, P::kGold, layer + 1);
    const UiRect word = rows.Row(4.5f * kUnit);
    // Each word has its own object, text key and colour, so the verdict changes by switching
    // objects, not by rewriting a text. They are stored as fair, too hard, too easy.
    verdict.words = {&Line(scene, *verdict.results, "VerdictFair", word, kWordSize, kFair, layer + 1,
                           "VerdictFair", "Fair")
                          .Object(),
                     &Line(scene, *verdict.results, "VerdictTooHard", word, kWordSize, kTooHard, layer + 1,
                           "VerdictTooHard", "Too hard")
                          .Object(),
                     &Line(scene, *verdict.results, "VerdictTooEasy", word, kWordSize, P::kOrange, layer + 1,
                           "VerdictTooEasy", "Too easy")
                          .Object()};
    return verdict;
}
