/*
 * Tests the text fragment that carries a level in a link. A board becomes a record of version,
 * theme and one byte per cell; the record is deflated and written as base64url, and decoding runs
 * the same path backwards with checks on the way. The helpers build fragments independently of the
 * codec, so that malformed records can be wrapped in sound compression and reach the later checks.
 * A refusal names its reason by a key.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "editor/LevelEditor.h"
#include "editor/ShareZlib.h"
#include "support/ShippedBoard.h"

namespace {
// A fragment of these raw bytes, deflated and encoded as the game encodes them.
std::string FragmentOf(const std::string& raw) {
    // Passed to compress2 as the room available and changed by it to the bytes written, which is
    // why the buffer is cut to it afterwards.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 9);
    packed.resize(size);
    // base64url without padding, written out here so the test does not trust the codec's own.
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string text;
    unsigned bits = 0;
    int held = 0;
    for (const char c : packed) {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        // At most 4 bits are left over from the previous byte, so a byte yields one or two
        // characters. Bits already written stay in the upper part of the accumulator and are
        // masked off.
        for (held += 8; held >= 6;) {
            held -= 6;
            text += kAlphabet[(bits >> held) & 63u];
        }
    }
    // Left-over bits are padded with zeros on the right. A single byte 0xFF gives "_" for its
    // first six bits, then 11 becomes 110000 = 48, which is "w".
    return held ? text + kAlphabet[(bits << (6 - held)) & 63u] : text;
}

// A fill of 0 or more goes into every cell; a negative one takes the cells of the blank board. The
// cells argument cuts or extends the record to make it the wrong length.
std::string Raw(unsigned char version, unsigned char theme, int fill, size_t cells = 64 * 48) {
    std::string raw{static_cast<char>(version), static_cast<char>(theme)};
    const EditorBoard blank;
    for (const int code : blank.Data()) {
        raw.push_back(static_cast<char>(fill >= 0 ? fill : code));
    }
    raw.resize(2 + cells, static_cast<char>(fill >= 0 ? fill : 0));
    return raw;
}
}  // namespace

TEST(ShareCode, EveryShippedLevelMakesTheRoundTripInAFewHundredCharacters) {
    size_t longest = 0;
    for (int level = 1; level <= 90; ++level) {
        LevelEditor editor(Shipped(level));
        // Runs through all three themes, values 0 to 2.
        editor.SetTheme(static_cast<ThemeKind>(level % 3));
        const std::string fragment = ShareZlib::Encode(editor.Board());
        longest = std::max(longest, fragment.size());
        EXPECT_EQ(
            fragment.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
            std::string::npos);
        ShareCode::Problem problem{};
        const auto back = ShareZlib::Decode(fragment, &problem);
        ASSERT_TRUE(back) << level << ": " << problem.english;
        EXPECT_EQ(*back, editor.Board()) << level;
    }
    EXPECT_LT(longest, 600u);
    std::cout << "longest share fragment of a shipped level: " << longest << " characters\n";
}

TEST(ShareCode, ADamagedOrHostileFragmentIsRefusedWithItsReason) {
    const std::string good = ShareZlib::Encode(Shipped(12));
    std::string flipped = good;
    // Picks a letter that differs from the one there, so the fragment is certain to change.
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    std::string crowded = Raw(1, 0, -1);
    for (size_t i = 0; i < 65; ++i) {
        crowded[2 + 4 * 48 + 3 + i] = 2;  // 65 balls inside the strip
    }
    // The reasons are kept apart: a newer version has its own key, a cell code of 9 is damage, and
    // a board with 1 in every cell reads well but cannot be played. The million zeros pack small
    // enough to pass the length limit, so the refusal has to come at a later stage.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "ShareDamaged"},
        {good.substr(0, good.size() - 5), "ShareDamaged"},
        {good + "AAAA", "ShareDamaged"},
        {flipped, "ShareDamaged"},
        {good.substr(0, 10) + "=" + good.substr(11), "ShareDamaged"},
        {good.substr(0, 10) + "+/" + good.substr(12), "ShareDamaged"},
        {std::string(ShareCode::kMaxFragment + 1, 'A'), "ShareTooLong"},
        {FragmentOf(std::string(1000 * 1000, '\0')), "ShareDamaged"},  // a deflate bomb
        {FragmentOf(Raw(1, 0, -1, 64 * 48 - 1)), "ShareDamaged"},
        {FragmentOf(Raw(1, 0, -1, 64 * 48 + 1)), "ShareDamaged"},
        {FragmentOf(Raw(2, 0, -1)), "ShareNewer"},
        {FragmentOf(Raw(1, 3, -1)), "ShareDamaged"},
        {FragmentOf(Raw(1, 0, 9)), "ShareDamaged"},
        {FragmentOf(Raw(1, 0, 1)), "ShareUnplayable"},
        {FragmentOf(crowded), "ShareUnplayable"},
    };
    for (const auto& [fragment, key] : cases) {
        ShareCode::Problem problem{};
        EXPECT_FALSE(ShareZlib::Decode(fragment, &problem)) << fragment.substr(0, 40);
        // The key may be null, and building a std::string from a null pointer is undefined.
        EXPECT_EQ(problem.key ? std::string(problem.key) : "", key) << fragment.substr(0, 40);
    }
    ShareCode::Problem problem{};
    // Guards the table above: if the helpers made broken fragments, its entries would be refused
    // for the wrong reason. Theme 2 is the highest accepted, as 3 is refused there.
    EXPECT_TRUE(ShareZlib::Decode(FragmentOf(Raw(1, 2, -1)), &problem))
        << "the test's own fragments are sound";
}

// The page inflates with the browser's streams and hands the record back: the record's own checks,
// not the inflater's, must refuse what a careless or hostile inflater gives.
TEST(ShareCode, ARecordFromAnyInflaterIsCheckedAsAWhole) {
    const EditorBoard board = Shipped(7);
    const std::string record = ShareCode::Record(board);
    // Two leading bytes and 64 * 48 cells make 3074.
    ASSERT_EQ(record.size(), ShareCode::kRecordSize);
    ShareCode::Problem problem{};
    const auto packed = ShareCode::Packed(ShareZlib::Encode(board), &problem);
    ASSERT_TRUE(packed);
    EXPECT_EQ(ShareZlib::Inflate(*packed), record);
    EXPECT_EQ(ShareCode::BoardOf(record, &problem), board);

    // No result at all, nothing, one byte short, one byte over, and the two leading bytes without
    // cells.
    const std::vector<std::optional<std::string>> refused{
        std::nullopt, std::string(), record.substr(0, record.size() - 1), record + '\0', record.substr(0, 2)};
    for (const auto& given : refused) {
        ShareCode::Problem why{};
        EXPECT_FALSE(ShareCode::BoardOf(given, &why)) << (given ? given->size() : 0);
        EXPECT_STREQ(why.key, "ShareDamaged");
    }
}

TEST(ShareCode, ALinkIsThePagesAddressWithTheLevelAsItsOnlyFragment) {
    // Everything from the "#" on is replaced, while the path and the query in front of it stay as
    // they are.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/#level=abc"},
        {"https://example.org/game/index.html#level=old", "https://example.org/game/index.html#level=abc"},
        {"https://example.org/?lang=fr#top", "https://example.org/?lang=fr#level=abc"},
    };
    for (const auto& [base, link] : cases) {
        EXPECT_EQ(ShareCode::Link(base, "abc"), link);
    }
}
