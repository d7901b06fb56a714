#pragma once

#include <optional>
#include <string>

#include "editor/EditorBoard.h"

// A level as the text of a link's fragment: its theme and cells deflated, in base64url. A fragment
// from elsewhere is read with a cap on every size, so a hostile one costs no more than a real one.
class ShareCode {
public:
    // Far above what a real level takes (a few hundred characters); a longer fragment is refused unread.
    static constexpr size_t kMaxFragment = 4096;

    // Why a fragment holds no level: a localisation key and its English text.
    struct Problem {
        const char* key;
        const char* english;
    };

    static std::string Encode(const EditorBoard& board);
    // nullopt with the reason in `problem` for a fragment that is damaged or holds no playable board.
    static std::optional<EditorBoard> Decode(const std::string& fragment, Problem* problem);

private:
    static constexpr unsigned char kVersion = 1;
    static constexpr size_t kRawSize = 2 + EditorBoard::kCellCount;  // version, theme, cells

    static std::string Base64Url(const std::string& bytes);
    static std::optional<std::string> FromBase64Url(const std::string& text);
    static std::optional<std::string> Inflate(const std::string& packed);
    static std::optional<EditorBoard> BoardOf(const std::string& raw, Problem* problem);
};
