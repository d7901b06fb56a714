#pragma once

#include <functional>
#include <optional>
#include <string>

class Engine;

// Share links in the page: the records deflated and inflated by the browser's CompressionStream and
// DecompressionStream (the zlib format, as the desktop's zlib writes and reads it), which answer later.
// An inflated stream is read with a cap: past a record's size it is cancelled and refused.
class WebShare {
public:
    using Done = std::function<void(std::optional<std::string>)>;

    static void Deflate(const std::string& record, Done done);
    // nullopt for a damaged stream or one that would give more than a record.
    static void Inflate(const std::string& packed, Done done);

    // Makes the link of a board's record and offers it: in the address bar, on the clipboard, in a note.
    static void Offer(const std::string& record);
    // Reads the level a link's fragment holds (`#level=CODE`) and leaves it, or why there is none, for level
    // select; false when the fragment carries no level at all.
    static bool Open(Engine& engine, const std::string& fragment);
    // The same for the test mode: `done` gets the board's level file text, or the reason it has none.
    static bool OpenFile(const std::string& fragment, std::function<void(bool, std::string)> done);

    // Called by the page's script with its answer to request `id`.
    static void Answer(int id, std::optional<std::string> bytes);
};
