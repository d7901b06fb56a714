#pragma once

#include <cstddef>
#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "platform/Text.h"
#include "ui/UiAction.h"

// A one-line text field. While it is open it takes whatever the hosts type (and tells them so, so a
// letter types and moves nothing), backspace takes back the character before the caret, and the left
// and right keys move the caret while the field has the focus. The text never grows past `maxBytes`
// and never holds a broken UTF-8 sequence or a control character.
class TextField : public Component {
public:
    static constexpr const char* kCaret = "|";

    Ref<Text> label;    // scene: the text with its caret
    Ref<Button> press;  // scene: the field's face, which takes the focus
    size_t maxBytes = 64;

    // Starts taking typing with this text, the caret at its end; where the host asks for text in a
    // dialog of its own, the answer to `question` replaces it.
    void Open(const std::string& text, const std::string& question = {});
    // Stops taking typing.
    void Close();
    const std::string& Value() const { return value; }
    size_t Caret() const { return caret; }

    // Adds text at the caret, each character that is whole, printable and within the cap.
    void Insert(const std::string& utf8);
    void Backspace();
    // By whole characters, stopping at either end.
    void MoveCaret(int by);
    // The left and right keys while the field has the focus; true when it used the action.
    bool Handle(UiAction action);

    void Tick() override;
    void OnRemove() override;

private:
    void Show();
    void SetTaking(bool on);

    std::string value;
    size_t caret = 0;  // a byte index at the start of a character
    bool taking = false;
};
