#pragma once

#include <array>
#include <functional>
#include <string>

#include "editor/EditorBoard.h"
#include "platform/Component.h"
#include "platform/VerdictService.h"

class Button;
class GameObject;
class Image;
class Text;

// The verdict panel's behaviour: on a press the bot plays the board being edited in the background,
// the bar follows its games, then the panel shows how they went and the word on the level. A verdict
// belongs to the board it was asked for: an edit drops it, and so does leaving the scene for anything
// but a play-test of that board. A box too small for it at a thumb's size hides it; the bot plays on.
class VerdictBox : public Component {
public:
    std::function<EditorBoard()> board;  // the board as it is now
    GameObject* card = nullptr;          // shown where the panel's box leaves it big enough for a thumb
    Button* start = nullptr;
    Button* stop = nullptr;
    Text* status = nullptr;
    GameObject* bar = nullptr;  // shown while the bot plays
    Image* barFill = nullptr;
    GameObject* results = nullptr;  // shown once a verdict is in
    Text* winTime = nullptr;
    Text* livesUsed = nullptr;
    Text* stars = nullptr;
    std::array<GameObject*, 3> words{};  // in the order of VerdictService::Word

    void OnBegin() override;
    void Tick() override;
    void OnRemove() override;

    // Starts the bot on the board, unless it has faults the bot cannot play.
    void Test();
    // Drops the verdict under way or shown.
    void Drop();

private:
    VerdictService* Service() const;
    bool Outdated() const;
    bool Roomy() const;
    void Show(const VerdictService* verdicts);
    void ShowReport(const VerdictService::Report& report);

    bool unplayable = false;  // the last press found faults
};
