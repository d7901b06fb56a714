/*
 * Polls for an arrived link on each tick and turns it into a panel with or without a level. The
 * board held here is the state the buttons act on: Play and Keep do nothing without one, and Close
 * drops it. Show sets up every part of the panel for either case, so each arrival replaces what
 * the one before it left.
 */
#include "ui/SharedLevelOffer.h"

#include "board/LevelData.h"
#include "editor/EditorSession.h"
#include "editor/LevelShare.h"
#include "editor/LevelStore.h"
#include "platform/GameObject.h"
#include "services/LocalizationReader.h"
#include "ui/LevelThumbnail.h"

void SharedLevelOffer::Tick() {
    auto arrival = LevelShare::Take(GetEngine());
    if (!arrival) {
        return;
    }
    // Stored before it is tested, so a link without a level also clears the board of an earlier
    // one.
    board = std::move(arrival->board);
    dataFolder = std::move(arrival->dataFolder);
    if (!board) {
        Show(false, LocalizationReader::Translate(arrival->problem.key, arrival->problem.english));
        return;
    }
    if (Image* picture = thumb.Get()) {
        picture->pixels = LevelThumbnail{}.Paint(LevelData{board->Data()}, board->PlayLevel());
    }
    Show(true, LocalizationReader::Translate("SharedLevelAsk", "Play it now, or keep it in My levels."));
}

void SharedLevelOffer::Play() {
    if (board) {
        EditorSession::Play(*board, {}, backScene);
    }
}

void SharedLevelOffer::Keep() {
    if (!board) {
        return;
    }
    const std::vector<LevelFault> faults = board->Faults();
    // The folder came with the arrival, so Keep writes to the store that the link's own delivery
    // named.
    const LevelStore store(dataFolder);
    const std::string name = FreeName(store.List());
    std::string error;
    // A board with faults is not saved at all, and only its first fault is told. Either kind of
    // failure ends in the message at the bottom, with the buttons still there for another try.
    if (!faults.empty()) {
        error = LocalizationReader::Translate(faults.front().key, faults.front().english);
    } else if (store.Save(name, *board, &error)) {
        Show(true,
             LocalizationReader::Compose("SharedLevelKept", "Kept in My levels as \u201c{0}\u201d.", name));
        // Must come after Show, which has just switched this button on again. The board stays, so
        // Play still works.
        if (GameObject* keep = keepButton.Get()) {
            keep->SetActive(false);  // kept once: a second press would only make a twin
        }
        return;
    }
    Show(true, LocalizationReader::Compose("SharedLevelNotKept", "It could not be kept: {0}", error));
}

void SharedLevelOffer::Close() {
    board.reset();
    if (GameObject* root = panel.Get()) {
        root->SetActive(false);
    }
}

std::string SharedLevelOffer::Said() const {
    const GameObject* root = panel.Get();
    const Text* heading = title.Get();
    const Text* line = message.Get();
    if (!root || !root->IsActive() || !heading || !line) {
        return {};
    }
    return heading->text + ": " + line->text;
}

std::string SharedLevelOffer::FreeName(const std::vector<std::string>& taken) {
    // Tries the translated name with one number after another, so the names compared are those the
    // player sees.
    return LevelStore::FirstFree(taken, [](int n) {
        return LocalizationReader::Compose("SharedLevelName", "Shared level {0}", std::to_string(n));
    });
}

void SharedLevelOffer::Show(bool withBoard, const std::string& text) {
    if (Text* line = message.Get()) {
        line->text = text;
    }
    if (Image* picture = thumb.Get()) {
        picture->Object().SetActive(withBoard);
    }
    for (const ObjectRef& button : {playButton, keepButton}) {
        if (GameObject* object = button.Get()) {
            object->SetActive(withBoard);
        }
    }
    if (Button* close = closeButton.Get()) {
        // Alone, the button goes to offset 0, the middle; the next arrival with a level moves it
        // back.
        close->rect.offset.x = withBoard ? closeBesideX : 0;
    }
    if (GameObject* root = panel.Get()) {
        root->SetActive(true);
    }
}
