/*
 * Hands the address typed in an input field to whichever side can open it: OpenLink passes it to
 * the app, while OpenLinkJS returns a script for a page to run. Both read the field anew at each
 * call.
 */
#include "ui/Link.h"

#include "platform/AppServices.h"
#include "platform/Engine.h"

#include <cstdio>

std::string Link::Address() const {
    const InputField* field = Field.Get();
    return field ? field->text : std::string();
}

bool Link::OpenLink() {
    const std::string address = Address();
    AppServices* app = GetEngine().GetApp();
    return !address.empty() && app && app->OpenUrl(address);
}

std::string Link::OpenLinkJS() const {
    return "window.open(" + JsStringLiteral(Address()) + ", \"_blank\");";
}

// Escapes byte by byte, so UTF-8 text passes through whole, apart from the two separators replaced
// afterwards.
std::string Link::JsStringLiteral(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            case '\'': out += "\\'"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '<': out += "\\x3C"; break;  // "</script>" inside the literal would end the page's script
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    // Eight bytes hold the four characters and the terminator; a tab becomes \x09.
                    char code[8];
                    std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(c));
                    out += code;
                } else {
                    out += c;
                }
        }
    }
    // The two line separators end a line in older script engines.
    for (const std::string separator : {"\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        // The search resumes at the replacement, which is plain ASCII and cannot match again.
        for (size_t at = out.find(separator); at != std::string::npos; at = out.find(separator, at)) {
            out.replace(at, separator.size(), separator == "\xE2\x80\xA8" ? "\\u2028" : "\\u2029");
        }
    }
    return out + "\"";
}
