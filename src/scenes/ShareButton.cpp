/*
 * Adds a text button whose press asks `board` for the level, offers it through `LevelShare` and
 * writes the outcome into the button's own caption.
 */
#include "scenes/ShareButton.h"

#include "editor/LevelShare.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "scenes/WidgetBuilder.h"
#include "services/LocalizationReader.h"

Button& ShareButton::Add(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                         int layer, std::function<const EditorBoard*()> board) {
    Button& button = WidgetBuilder::AddTextButton(scene, parent, name, rect, "Share", "ShareButton", layer);
    // `AddTextButton` names the caption object after the button plus "Label"; this lookup depends
    // on that suffix.
    Text* caption = scene.Find(name + "Label")->GetComponent<Text>();
    button.onClick.push_back([&scene, board = std::move(board), label = Ref<Text>(caption)] {
        // The board is asked for at each press, so the link holds its current state; null skips
        // the offer and reads as unavailable.
        const EditorBoard* level = board();
        const bool shared = level && LevelShare::Offer(scene.GetEngine(), *level);
        if (Text* text = label.Get()) {
            text->text = shared ? LocalizationReader::Translate("ShareDone", "Link copied")
                                : LocalizationReader::Translate("ShareUnavailable", "Cannot share here");
        }
    });
    return button;
}
