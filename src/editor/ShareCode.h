#pragma once

#include <optional>
#include <string>

#include "editor/EditorBoard.h"

// A level as the text of a link's fragment: a record of its version, theme and cells, deflated (the zlib
// format), in base64url. Deflating is the host's: zlib on the desktop (ShareZlib), the browser's own
// streams in the page; everything else is here, once. A fragment from elsewhere is read with a cap on
// every size, so a hostile one costs no more than a real one.
class ShareCode {
public:
    // Far above what a real level takes (a few hundred characters); a longer fragment is refused unread.
    static constexpr size_t kMaxFragment = 4096;
    // What a link's fragment starts with when it carries a level.
    static constexpr const char* kLinkMark = "#level=";
    // The record's size: an inflater stops and refuses as soon as it would give more.
    static constexpr size_t kRecordSize = 2 + EditorBoard::kCellCount;  // version, theme, cells

    // Why a fragment holds no level: a localisation key and its English text.
    struct Problem {
        const char* key;
        const char* english;
    };
    // A host that cannot inflate (a browser without decompression streams) says so, not "damaged".
    static constexpr Problem kCannotInflate{"ShareCannotInflate", "this browser cannot open level links"};

    // The record of a board, to be deflated.
    static std::string Record(const EditorBoard& board);
    // The fragment of a deflated record: base64url without padding.
    static std::string Fragment(const std::string& packed);
    // The address of the page at `base` opened on this fragment's level.
    static std::string Link(const std::string& base, const std::string& fragment);
    // The deflated record a fragment carries; nullopt with the reason in `problem`.
    static std::optional<std::string> Packed(const std::string& fragment, Problem* problem);
    // The board of an inflated record, nullopt (an inflater that refused) included; nullopt with the
    // reason in `problem` for one that is damaged or holds no playable board.
    static std::optional<EditorBoard> BoardOf(const std::optional<std::string>& record, Problem* problem);

private:
    static constexpr unsigned char kVersion = 1;

    static std::optional<std::string> FromBase64Url(const std::string& text);
};
