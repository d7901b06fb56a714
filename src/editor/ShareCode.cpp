#include "editor/ShareCode.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace {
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

std::string ShareCode::Encode(const EditorBoard& board) {
    std::string raw;
    raw.reserve(kRawSize);
    raw.push_back(static_cast<char>(kVersion));
    raw.push_back(static_cast<char>(board.Theme()));
    for (const int code : board.Data()) {
        raw.push_back(static_cast<char>(code));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    return Base64Url(packed);
}

std::optional<EditorBoard> ShareCode::Decode(const std::string& fragment, Problem* problem) {
    if (fragment.size() > kMaxFragment) {
        *problem = kTooLong;
        return std::nullopt;
    }
    const auto packed = FromBase64Url(fragment);
    const auto raw = packed ? Inflate(*packed) : std::nullopt;
    if (!raw) {
        *problem = kDamaged;
        return std::nullopt;
    }
    return BoardOf(*raw, problem);
}

std::string ShareCode::Base64Url(const std::string& bytes) {
    std::string text;
    unsigned bits = 0;
    int held = 0;
    for (const char c : bytes) {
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
        bits = ((bits << 6) | static_cast<unsigned>(sextet)) & 0xfffu;
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<char>((bits >> held) & 0xffu));
        }
    }
    // What is left over is padding: fewer than eight bits, all zero, or the text was cut.
    if (held >= 6 || (bits & ((1u << held) - 1)) != 0) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> ShareCode::Inflate(const std::string& packed) {
    // One byte more than a level takes, so a stream that would run longer is seen and refused.
    std::string raw(kRawSize + 1, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(raw.data());
    stream.avail_out = static_cast<uInt>(raw.size());
    const int result = inflate(&stream, Z_FINISH);
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0 && stream.total_out == kRawSize;
    inflateEnd(&stream);
    if (!whole) {
        return std::nullopt;
    }
    raw.resize(kRawSize);
    return raw;
}

std::optional<EditorBoard> ShareCode::BoardOf(const std::string& raw, Problem* problem) {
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
    if (theme >= ThemeKinds::kTable.size() || !known) {
        *problem = kDamaged;
        return std::nullopt;
    }
    EditorBoard board = EditorBoard::FromCells(std::move(cells), static_cast<ThemeKind>(theme));
    const std::vector<LevelFault> faults = board.Faults();
    if (LevelCheck::LoaderFault(faults)) {
        *problem = kUnplayable;
        return std::nullopt;
    }
    return board;
}
