#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "editor/EditorBoard.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/ObjectRef.h"
#include "platform/Text.h"

// The panel that offers a level which came in a link: its picture, Play (as a custom level), Keep (in My
// levels under a free name, which it then says) and Close. A link that holds no level gets only its
// reason and Close. It comes up when the host has read a link, hidden until then.
class SharedLevelOffer : public Component {
public:
    ObjectRef panel;          // scene
    Ref<Image> thumb;         // scene
    Ref<Text> title;          // scene
    Ref<Text> message;        // scene
    ObjectRef playButton;     // scene
    ObjectRef keepButton;     // scene
    Ref<Button> closeButton;  // scene: beside Keep, or alone in the middle for a link with no level
    float closeBesideX = 0;   // scene: its offset beside Keep, reference pixels
    std::string backScene;    // scene: where a played level's end panels go back to

    void Tick() override;
    void Play();
    void Keep();
    void Close();

    // What a screen reader should hear while the panel shows: its title and message; empty while hidden.
    std::string Said() const;
    // The name Keep stores a level under: the first "Shared level N" not taken, in the player's language.
    static std::string FreeName(const std::vector<std::string>& taken);

private:
    void Show(bool withBoard, const std::string& text);

    std::optional<EditorBoard> board;
    std::filesystem::path dataFolder;
};
