/*
 * Converts a board to link text and back, leaving compression to the caller. Outward, Record lays
 * out the bytes, the caller deflates them, and Fragment and Link make the text. Inward, Packed
 * turns the text into bytes, the caller inflates them, and BoardOf checks them before it gives a
 * board. The first check that fails sets `problem` and ends the reading.
 */
#include "editor/ShareCode.h"

#include <algorithm>
#include <string_view>

namespace {
// A character's position is its six-bit value, so reordering this string would change the meaning
// of existing links.
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr ShareCode::Problem kTooLong{"ShareTooLong", "the link is too long to hold a level"};
constexpr ShareCode::Problem kDamaged{"ShareDamaged",
                                      "the link is damaged: some of it is missing or changed"};
constexpr ShareCode::Problem kNewer{"ShareNewer", "the link was made by a newer version of the game"};
constexpr ShareCode::Problem kUnplayable{"ShareUnplayable", "the link holds a level the game cannot play"};

int SextetOf(char c) {
    const size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}
}  // namespace

std::string ShareCode::Record(const EditorBoard& board) {
    std::string record;
    record.reserve(kRecordSize);
    record.push_back(static_cast<char>(kVersion));
    // Theme and cell codes take one byte each; BoardOf reads them back as unsigned, so values
    // above 127 survive a signed char.
    record.push_back(static_cast<char>(board.Theme()));
    for (const int code : board.Data()) {
        record.push_back(static_cast<char>(code));
    }
    return record;
}

std::string ShareCode::Link(const std::string& base, const std::string& fragment) {
    // Without a '#' find gives npos and substr keeps the whole base; otherwise the old fragment is
    // cut off first.
    return base.substr(0, base.find('#')) + kLinkMark + fragment;
}

std::optional<std::string> ShareCode::Packed(const std::string& fragment, Problem* problem) {
    if (fragment.size() > kMaxFragment) {
        *problem = kTooLong;
        return std::nullopt;
    }
    auto packed = FromBase64Url(fragment);
    if (!packed) {
        *problem = kDamaged;
    }
    return packed;
}

std::string ShareCode::Fragment(const std::string& bytes) {
    std::string text;
    unsigned bits = 0;
    int held = 0;
    for (const char c : bytes) {
        // Old bits may run off the top, since just the lowest `held` bits are read. The byte 0xFF
        // gives 63 and leaves two bits, which are padded below to 110000, or 48: the text is "_w".
        bits = (bits << 8) | static_cast<unsigned char>(c);
        held += 8;
        while (held >= 6) {
            held -= 6;
            text += kAlphabet[(bits >> held) & 63u];
        }
    }
    if (held > 0) {
        text += kAlphabet[(bits << (6 - held)) & 63u];
    }
    return text;
}

std::optional<std::string> ShareCode::FromBase64Url(const std::string& text) {
    std::string bytes;
    unsigned bits = 0;
    int held = 0;
    for (const char c : text) {
        const int sextet = SextetOf(c);
        if (sextet < 0) {
            return std::nullopt;
        }
        // At most 6 bits wait when a character arrives, so 12 bits hold what is still needed.
        bits = ((bits << 6) | static_cast<unsigned>(sextet)) & 0xfffu;
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<char>((bits >> held) & 0xffu));
        }
    }
    // What is left over is padding: fewer than eight bits, all zero, or the text was cut.
    if (held >= 6 || (bits & ((1u << held) - 1)) != 0) {
        // A lone character leaves 6 bits and no byte. "_w" leaves four zero bits and passes, while
        // "_x" leaves 0001 and is refused.
        return std::nullopt;
    }
    return bytes;
}

std::optional<EditorBoard> ShareCode::BoardOf(const std::optional<std::string>& record, Problem* problem) {
    // The exact size is settled first, so the reads of raw[0] and raw[1] below stay in bounds.
    if (!record || record->size() != kRecordSize) {
        *problem = kDamaged;
        return std::nullopt;
    }
    const std::string& raw = *record;
    if (static_cast<unsigned char>(raw[0]) != kVersion) {
        *problem = kNewer;
        return std::nullopt;
    }
    const auto theme = static_cast<unsigned char>(raw[1]);
    std::vector<int> cells;
    cells.reserve(EditorBoard::kCellCount);
    for (size_t i = 2; i < raw.size(); ++i) {
        cells.push_back(static_cast<unsigned char>(raw[i]));
    }
    const bool known = std::all_of(cells.begin(), cells.end(), [](int v) { return CellCodes::IsKnown(v); });
    // Both ranges are checked before the cast to ThemeKind and before the board is built from the
    // cells.
    if (theme >= ThemeKinds::kTable.size() || !known) {
        *problem = kDamaged;
        return std::nullopt;
    }
    EditorBoard board = EditorBoard::FromCells(std::move(cells), static_cast<ThemeKind>(theme));
    const std::vector<LevelFault> faults = board.Faults();
    // Known codes alone do not make a level: the finished board must also be free of faults that
    // would stop the loader.
    if (LevelCheck::LoaderFault(faults)) {
        *problem = kUnplayable;
        return std::nullopt;
    }
    return board;
}
