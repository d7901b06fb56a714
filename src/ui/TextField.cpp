/*
 * Edits one line of UTF-8 text held in `value`, with `caret` as a byte offset into it. Insert
 * admits whole characters only, and Backspace and MoveCaret step over whole ones, so the caret
 * stays on a character's edge. Each edit ends in Show, which redraws the label, and keys are read
 * only between Open and Close.
 */
#include "ui/TextField.h"

#include "platform/AppServices.h"
#include "platform/Engine.h"
#include "platform/Input.h"

namespace {
bool Continuation(char c) {
    // Bytes after the lead have the form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 could only start overlong forms, so they start nothing here.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

bool Printable(const std::string& character) {
    const auto first = static_cast<unsigned char>(character.front());
    // Drops control characters such as tab and newline, and delete; longer sequences all pass.
    return character.size() > 1 || (first >= 0x20 && first != 0x7f);
}
}  // namespace

void TextField::Open(const std::string& text, const std::string& question) {
    AppServices* app = GetEngine().GetApp();
    const std::optional<std::string> asked = app ? app->AskText(question, text) : std::nullopt;
    value.clear();
    caret = 0;
    // Goes through Insert so that the starting text meets the same checks and limit as typing.
    // With no answer, the text passed in is used.
    Insert(asked.value_or(text));
    SetTaking(true);
}

void TextField::Close() {
    SetTaking(false);
}

void TextField::Insert(const std::string& utf8) {
    for (size_t at = 0; at < utf8.size();) {
        size_t length = SequenceLength(static_cast<unsigned char>(utf8[at]));
        bool whole = length > 0 && at + length <= utf8.size();
        for (size_t k = 1; whole && k < length; ++k) {
            whole = Continuation(utf8[at + k]);
        }
        if (!whole) {
            ++at;  // a stray byte is dropped, and the character after it kept
            continue;
        }
        const std::string character = utf8.substr(at, length);
        at += length;
        // The limit counts bytes, and a character that does not fit is skipped alone: with 2 bytes
        // left, a 3-byte one is dropped and an "a" after it still goes in.
        if (Printable(character) && value.size() + length <= maxBytes) {
            value.insert(caret, character);
            caret += length;
        }
    }
    Show();
}

void TextField::Backspace() {
    if (caret == 0) {
        return;
    }
    size_t from = caret - 1;
    // Walks back to the lead byte, so a two-byte "é" goes in one press.
    while (from > 0 && Continuation(value[from])) {
        --from;
    }
    value.erase(from, caret - from);
    caret = from;
    Show();
}

void TextField::MoveCaret(int by) {
    for (; by < 0 && caret > 0; ++by) {
        // Moves at least one byte, then on to the next character's edge.
        do {
            --caret;
        } while (caret > 0 && Continuation(value[caret]));
    }
    for (; by > 0 && caret < value.size(); --by) {
        do {
            ++caret;
        } while (caret < value.size() && Continuation(value[caret]));
    }
    Show();
}

bool TextField::Handle(UiAction action) {
    const Button* face = press.Get();
    // The arrows belong to the field only while its button has the focus; otherwise false leaves
    // them to the caller.
    if (!face || !face->focused || (action != UiAction::Left && action != UiAction::Right)) {
        return false;
    }
    MoveCaret(action == UiAction::Left ? -1 : 1);
    return true;
}

void TextField::Tick() {
    const Input& input = GetEngine().input;
    if (!taking) {
        return;
    }
    if (!input.TypedText().empty()) {
        Insert(input.TypedText());
    }
    if (input.GetKeyDown("backspace")) {
        Backspace();
    }
}

void TextField::OnRemove() {
    // Otherwise the engine's input would stay in text entry after the field is gone.
    Close();
}

void TextField::Show() {
    if (Text* shown = label.Get()) {
        // The caret mark is put into the label only, never into `value`.
        shown->text = value.substr(0, caret) + kCaret + value.substr(caret);
    }
}

void TextField::SetTaking(bool on) {
    taking = on;
    GetEngine().input.SetTextEntry(on);
}
