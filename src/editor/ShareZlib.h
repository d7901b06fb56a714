#pragma once

#include <optional>
#include <string>

#include "editor/ShareCode.h"

// The desktop's share fragments: ShareCode's record deflated and inflated with zlib. The page does the
// same with the browser's streams, so a link made on one opens on the other.
class ShareZlib {
public:
    static std::string Encode(const EditorBoard& board);
    // nullopt with the reason in `problem` for a fragment that is damaged or holds no playable board.
    static std::optional<EditorBoard> Decode(const std::string& fragment, ShareCode::Problem* problem);

    static std::string Deflate(const std::string& record);
    // nullopt for a stream that is damaged, has bytes after its end, or gives other than a whole record.
    static std::optional<std::string> Inflate(const std::string& packed);
};
