/*
 * Checks how a Link quotes text for a script and how it hands its field's address to the host. The
 * quoting cases form a table that needs no engine. The other tests share a fixture that starts a
 * one-object scene, fills the input field and reads back the addresses the recording app was asked
 * to open.
 */
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "ui/Link.h"

#include <gtest/gtest.h>

namespace {
class RecordingApp : public AppServices {
public:
    // The app keeps a reference to the caller's list, so a test can still read the list after the
    // engine has taken the app; the list has to outlive the app.
    explicit RecordingApp(std::vector<std::string>& openedUrls) : opened(openedUrls) {}
    void Quit() override {}
    bool OpenUrl(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    std::string SystemLanguage() const override { return {}; }

private:
    std::vector<std::string>& opened;
};

struct LiteralCase {
    std::string text;
    std::string literal;
};
}  // namespace

class LinkLiteral : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(LinkLiteral, EscapesWhatWouldEndOrBreakTheString) {
    EXPECT_EQ(Link::JsStringLiteral(GetParam().text), GetParam().literal);
}

// A line feed becomes a backslash and an n, a tab becomes \x09, and of the closing script tag just
// the opening bracket is escaped. The two bytes of é pass unchanged. The U+2028 text is split in
// two because a hex escape would otherwise take the a of "ar" as another digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, LinkLiteral,
    ::testing::Values(LiteralCase{"https://example.org/a?b=1&c=2", "\"https://example.org/a?b=1&c=2\""},
                      LiteralCase{"", "\"\""}, LiteralCase{"a\"b", "\"a\\\"b\""},
                      LiteralCase{"a'b", "\"a\\'b\""}, LiteralCase{"back\\slash", "\"back\\\\slash\""},
                      LiteralCase{"two\nlines\r", "\"two\\nlines\\r\""},
                      LiteralCase{"tab\there", "\"tab\\x09here\""},
                      LiteralCase{"</script>", "\"\\x3C/script>\""},
                      LiteralCase{"sep\xE2\x80\xA8"
                                  "ar",
                                  "\"sep\\u2028ar\""},
                      LiteralCase{"caf\xC3\xA9", "\"caf\xC3\xA9\""}));

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.SetApp(std::make_unique<RecordingApp>(opened));
        engine.RegisterScene("S", [this](Scene& scene) {
            GameObject& o = scene.CreateObject("Link");
            field = &o.AddComponent<InputField>();
            link = &o.AddComponent<Link>();
            link->Field = field;
        });
        ASSERT_TRUE(engine.StartScene("S"));
    }

    // Declared before the engine so that it is destroyed after it, along with the app that refers
    // to it.
    std::vector<std::string> opened;
    Engine engine;
    InputField* field = nullptr;
    Link* link = nullptr;
};

TEST_F(LinkTest, OpensTheFieldsTextExactlyAsWritten) {
    field->text = "https://example.org/?q=a b;rm -rf ~ $(x)";
    EXPECT_TRUE(link->OpenLink());
    EXPECT_EQ(opened, std::vector<std::string>{field->text});
}

TEST_F(LinkTest, AnEmptyFieldOpensNothing) {
    EXPECT_FALSE(link->OpenLink());
    EXPECT_TRUE(opened.empty());
}

TEST_F(LinkTest, TheScriptOpensTheAddressInANewWindow) {
    field->text = "https://example.org/\"x\"";
    EXPECT_EQ(link->OpenLinkJS(), "window.open(\"https://example.org/\\\"x\\\"\", \"_blank\");");
}
