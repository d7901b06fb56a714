/*
 * Builds the object tree behind a `ScoresPanel` and fills in the panel's pointers to the parts it
 * works with. The backdrop hangs from the root and the rest from the card, so the card's shrinking
 * does not touch the backdrop. Sizes are fixed here while the parts on the card stay at 0, 0 until
 * the panel arranges them; only the parts inside a tile get offsets of their own. Presses and keys
 * both lead back to the panel through a `Ref` that is checked before each use.
 */
#include "scenes/ScoresScreen.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UiBox.h"
#include "scenes/UiLayer.h"
#include "scenes/WidgetBuilder.h"
#include "ui/ScoresLayout.h"
#include "ui/ScoresPanel.h"
#include "ui/UiFocus.h"

namespace {
using W = WidgetBuilder;
using L = UiLayer;
using P = UiPalette;
constexpr float kUnit = W::kUnit;

// Where each part stands follows the window (`ScoresPanel::Arrange`); here they get their sizes.
constexpr float kArrow = 6 * kUnit;

// Returns the caption and hands the number out through `value`. The number starts empty and
// without a localization key, as its text is not a fixed phrase; the caption has both.
Text& AddTotal(Scene& scene, GameObject& root, const char* name, const char* caption, const char* key,
               Ref<Text>* value) {
    Text& label = W::AddLabel(scene, &root, std::string(name) + "Caption",
                              W::Centred(0, 0, 32 * kUnit, 4 * kUnit), caption, 24, L::ScoresContent, key);
    label.color = P::kCaption;
    Text& number = W::AddLabel(scene, &root, std::string(name) + "Value",
                               W::Centred(0, 0, 32 * kUnit, 5 * kUnit), "", 34, L::ScoresContent);
    number.color = P::kGold;
    *value = &number;
    return label;
}

// Object names count from 1, so index 0 builds `ScoreTile1`. The parts are children of the plate
// and their offsets run from its middle with y upward: the level number on the left, the stars
// above the score on the right.
ScoresPanel::Tile AddTile(Scene& scene, GameObject& root, int index) {
    const std::string name = "ScoreTile" + std::to_string(index + 1);
    Image& plate =
        W::AddImage(scene, &root, name, W::Centred(0, 0, ScoresLayout::kTileW, ScoresLayout::kTileH), "panel",
                    P::kTile, L::ScoresContent);
    GameObject& tile = plate.Object();
    ScoresPanel::Tile view;
    view.root = &tile;
    view.number =
        &W::AddLabel(scene, &tile, name + "Level", W::Centred(-5.5f * kUnit, 0, 5 * kUnit, 5 * kUnit), "", 30,
                     L::ScoresTileContent);
    // Fills `view.stars` in place. The first star's centre is 0.6 units right of the middle and
    // each next one 2.6 units further, so the second is at 3.2.
    W::AddStarRow(scene, tile, name, 0.6f * kUnit, 1.75f * kUnit, 2.3f * kUnit, L::ScoresTileContent,
                  view.stars);
    Text& score = W::AddLabel(scene, &tile, name + "Score",
                              W::Centred(3 * kUnit, -1.9f * kUnit, 10 * kUnit, 3.5f * kUnit), "", 24,
                              L::ScoresTileContent);
    score.color = P::kCaption;
    view.score = &score;
    return view;
}

void AddPager(Scene& scene, GameObject& root, ScoresPanel& panel) {
    Button& prev = W::AddIconButton(scene, &root, "ScoresPrevButton", W::Centred(0, 0, kArrow, kArrow),
                                    "arrowLeft", L::ScoresContent);
    Button& next = W::AddIconButton(scene, &root, "ScoresNextButton", W::Centred(0, 0, kArrow, kArrow),
                                    "arrow", L::ScoresContent);
    for (auto [button, by] : {std::pair{&prev, -1}, {&next, 1}}) {
        // The handler keeps its own copy of the step, -1 for the previous page and 1 for the next,
        // since `by` ends with the loop.
        button->onClick.push_back([p = Ref<ScoresPanel>(&panel), step = by] {
            if (p) {
                p->TurnPage(step);
            }
        });
    }
    panel.prevButton = &prev.Object();
    panel.nextButton = &next.Object();
    Text& page = W::AddLabel(scene, &root, "ScoresPage", W::Centred(0, 0, 10 * kUnit, 4 * kUnit), "", 24,
                             L::ScoresContent);
    page.color = P::kCaption;
    panel.pageText = &page;
}
}  // namespace

ScoresPanel& ScoresScreen::Build(Scene& scene, UiFocus& focus) {
    GameObject& root = scene.CreateObject(ScoresPanel::kObjectName);
    ScoresPanel& panel = root.AddComponent<ScoresPanel>();
    panel.starOn = P::kGold;
    panel.starOff = P::kStarSlot;
    W::AddImage(scene, &root, "ScoresBackdrop", W::Fill(), "", P::kDim, L::ScoresBackdrop);
    // The card is the plate's box, laid out big enough for a thumb on a small window.
    GameObject& card = scene.CreateObject("ScoresCard");
    card.SetParent(&root);
    UiBox& box = card.AddComponent<UiBox>();
    box.touchSized = true;
    box.shrinkToFit = true;
    panel.card = &card;
    // The menu under it must not show through its text.
    W::AddPlate(scene, &card, "ScoresPlate", W::Fill(), L::ScoresPlate, P::kSolidPlate);
    panel.title = &W::AddLabel(scene, &card, "ScoresTitle", W::Centred(0, 0, 80 * kUnit, 6 * kUnit),
                               "Your best scores", 40, L::ScoresContent, "ScoresTitle");
    panel.captions = {
        &AddTotal(scene, card, "ScoresWon", "Levels won", "ScoresLevelsWon", &panel.wonValue),
        &AddTotal(scene, card, "ScoresStars", "Stars", "ScoresStars", &panel.starsValue),
        &AddTotal(scene, card, "ScoresTotal", "Total best score", "ScoresTotal", &panel.scoreValue)};
    // The tiles of a full desktop page are made once, up front; a window with fewer columns uses
    // the same ones.
    for (int i = 0; i < kColumns * kRows; ++i) {
        panel.tiles.push_back(AddTile(scene, card, i));
    }
    // Two lines high, so it wraps on a narrow plate.
    Text& empty =
        W::AddLabel(scene, &card, "ScoresEmpty", W::Centred(0, 0, 104 * kUnit, 12 * kUnit),
                    "Win a level and its best score shows here.", 28, L::ScoresContent, "ScoresEmpty");
    empty.color = P::kCaption;
    panel.emptyNote = &empty.Object();
    AddPager(scene, card, panel);
    Button& close =
        W::AddTextButton(scene, &card, "CloseScoresButton", W::Centred(0, 0, 36 * kUnit, 8 * kUnit), "Back",
                         "BackButton", L::ScoresContent);
    panel.closeButton = &close.Object();
    close.onClick.push_back([p = Ref<ScoresPanel>(&panel)] {
        if (p) {
            p->SetOpen(false);
        }
    });
    UiFocus::Panel keys{&root, &close, &close};
    // Keys go to the `TurnPage` that takes an action, not to the one the arrows call with a step.
    // Once the panel is gone the answer is false.
    keys.handles = [p = Ref<ScoresPanel>(&panel)](UiAction action) { return p && p->TurnPage(action); };
    focus.panels.push_back(std::move(keys));
    // Backdrop and card both hang from the root, so this one switch closes the whole screen; its
    // focus panel stays registered meanwhile.
    root.SetActive(false);
    return panel;
}
