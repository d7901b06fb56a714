/*
 * Checks a one-line text field that edits UTF-8 by whole characters under a limit in bytes. Some
 * tests call its methods directly, others send typing through the engine's input and run a frame,
 * and one has the host ask for the text in a dialog. The fixture's scene joins the field to a
 * label, which shows the text with its caret, and to a button, whose focus decides who gets the
 * arrow keys.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/AppServices.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "ui/TextField.h"

namespace {
// A host whose window takes no typing: it asks in a dialog of its own.
class AskingApp : public AppServices {
public:
    void Quit() override {}
    bool OpenUrl(const std::string&) override { return false; }
    std::string SystemLanguage() const override { return {}; }
    // An unset answer stands for a declined dialog. The question and the current text are joined
    // so that one comparison covers both.
    std::optional<std::string> AskText(const std::string& question, const std::string& current) override {
        asked = question + ": " + current;
        return answer;
    }

    std::optional<std::string> answer;
    std::string asked;
};

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder runs whenever the scene is started, so these pointers mean the field of the
        // latest start. Eight bytes is a small cap that short samples can reach.
        engine.RegisterScene("S", [this](Scene& scene) {
            GameObject& o = scene.CreateObject("Field");
            label = &o.AddComponent<Text>();
            press = &o.AddComponent<Button>();
            field = &o.AddComponent<TextField>();
            field->label = label;
            field->press = press;
            field->maxBytes = 8;
        });
        ASSERT_TRUE(engine.StartScene("S"));
    }
    void Frame() {
        engine.Step(1.0f / 60);
        // Input is closed after the step, so the field sees what was typed during the frame before
        // it is finished with.
        engine.input.EndFrame();
    }

    Engine engine;
    Text* label = nullptr;
    Button* press = nullptr;
    TextField* field = nullptr;
};

struct Typing {
    // Used as the test's name, so it must be unique and hold nothing but letters, digits and
    // underscores.
    const char* what;
    std::string typed;
    std::string kept;
};

class TextFieldTyping : public TextFieldTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(TextFieldTyping, KeepsWholePrintableCharactersWithinTheCap) {
    field->Open("");
    field->Insert(GetParam().typed);
    EXPECT_EQ(field->Value(), GetParam().kept);
    EXPECT_EQ(field->Caret(), GetParam().kept.size());
}

// Two four-byte characters fill the eight bytes exactly and the third is left out. In the
// stray-byte case C3 needs a following byte that "(" is not, so C3 goes and "(" stays; the
// unfinished E2 82 at the end goes too. C0 can never begin a valid character.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextFieldTyping,
    ::testing::Values(Typing{"Plain", "Spiral", "Spiral"}, Typing{"CutAtTheCap", "Long corridor", "Long cor"},
                      // "é" is two bytes: the one that would pass the cap is left out whole
                      Typing{"NeverSplitsACharacter", "abcdefg\xC3\xA9", "abcdefg"},
                      Typing{"FourByteCharacters", "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
                             "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
                      Typing{"ControlCharactersLeftOut", "a\tb\nc\x7f", "abc"},
                      Typing{"StrayBytesDroppedNextKept", "a\x80\xC3(b\xE2\x82", "a(b"},
                      Typing{"OverlongLeadRefused", "\xC0\xAFx", "x"}),
    [](const auto& named) { return named.param.what; });

TEST_F(TextFieldTest, BackspaceAndTheCaretStepOverWholeCharacters) {
    field->Open("a\xC3\xA9z");  // a é z
    field->MoveCaret(-1);
    // The text is four bytes long, so one step back from the end gives 3, in front of z. Backspace
    // then removes both bytes of é and leaves the caret at 1, where the label shows its mark; the
    // value itself never holds that mark.
    EXPECT_EQ(field->Caret(), 3u);
    field->Backspace();
    EXPECT_EQ(field->Value(), "az");
    EXPECT_EQ(label->text, std::string("a") + TextField::kCaret + "z");
    // Moves past either end stop there: -5 lands at 0, and 9 below lands after the last byte.
    field->MoveCaret(-5);
    field->Backspace();  // nothing before the caret
    EXPECT_EQ(field->Value(), "az");
    field->Insert("\xD0\x96");  // Ж
    EXPECT_EQ(field->Value(),
              "\xD0\x96"
              "az");
    field->MoveCaret(9);
    EXPECT_EQ(field->Caret(), field->Value().size());
}

TEST_F(TextFieldTest, WhileOpenItTakesTheFramesTypingAndTellsTheHostsSo) {
    field->Open("Lev");
    EXPECT_TRUE(engine.input.TextEntry());
    // "Lev" becomes "Level 2", seven bytes and under the cap, and the backspace of the next frame
    // takes off the 2.
    engine.input.TypeText("el 2");
    Frame();
    engine.input.PressKey("backspace");
    Frame();
    EXPECT_EQ(field->Value(), "Level ");
    field->Close();
    EXPECT_FALSE(engine.input.TextEntry());
    engine.input.TypeText("x");
    Frame();
    EXPECT_EQ(field->Value(), "Level ");  // a closed field takes nothing
}

TEST_F(TextFieldTest, LeftAndRightMoveTheCaretOnlyWhileTheFieldHasTheFocus) {
    field->Open("ab");
    // The result tells whether the field used the action. Without focus it refuses Left and the
    // caret stays at 2; with focus it moves to 1. Accept is left to others even then.
    EXPECT_FALSE(field->Handle(UiAction::Left));
    press->focused = true;
    EXPECT_TRUE(field->Handle(UiAction::Left));
    EXPECT_EQ(field->Caret(), 1u);
    EXPECT_FALSE(field->Handle(UiAction::Accept));
}

TEST_F(TextFieldTest, WhereTheHostAsksInADialogItsAnswerIsTheTextAndADeclineKeepsIt) {
    auto app = std::make_unique<AskingApp>();
    AskingApp& host = *app;
    engine.SetApp(std::move(app));
    // Without the control character the answer is "Snail and more", and its first eight bytes are
    // "Snail an". The literal is split because \x01 would otherwise take in the a that follows.
    host.answer =
        "Sn\x01"
        "ail and more";
    field->Open("Spiral", "Rename the level");
    EXPECT_EQ(host.asked, "Rename the level: Spiral");
    EXPECT_EQ(field->Value(), "Snail an");  // as typed: control characters out, within the cap
    // After a decline the field holds the text given to this Open, not the answer from the one
    // before.
    host.answer.reset();
    field->Open("Spiral", "Rename the level");
    EXPECT_EQ(field->Value(), "Spiral");
}

TEST_F(TextFieldTest, ARemovedFieldStopsTheTyping) {
    field->Open("a");
    // The scene is started over with the field still open and no call to Close, so the field's
    // removal has to end the text entry.
    engine.StartScene("S");
    Frame();
    EXPECT_FALSE(engine.input.TextEntry());
}
}  // namespace
