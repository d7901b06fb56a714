/*
 * Joins ShareCode's text and record steps with zlib. Encode runs record, deflate, fragment; Decode
 * runs the same path backwards, and a failure at either stage gives nullopt with `problem` set.
 */
#include "editor/ShareZlib.h"

#include <zlib.h>

std::string ShareZlib::Encode(const EditorBoard& board) {
    return ShareCode::Fragment(Deflate(ShareCode::Record(board)));
}

std::optional<EditorBoard> ShareZlib::Decode(const std::string& fragment, ShareCode::Problem* problem) {
    const auto packed = ShareCode::Packed(fragment, problem);
    if (!packed) {
        return std::nullopt;
    }
    // A refused inflate passes through as nullopt, which BoardOf reports as damage.
    return ShareCode::BoardOf(Inflate(*packed), problem);
}

std::string ShareZlib::Deflate(const std::string& record) {
    // compressBound gives the worst-case size, so the output fits in one call; compress2 then
    // lowers packedSize to the real length, to which the string is cut.
    uLongf packedSize = compressBound(static_cast<uLong>(record.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(record.data()), static_cast<uLong>(record.size()),
              Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    return packed;
}

std::optional<std::string> ShareZlib::Inflate(const std::string& packed) {
    // One byte more than a record takes, so a stream that would run longer is seen and refused.
    std::string record(ShareCode::kRecordSize + 1, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(record.data());
    stream.avail_out = static_cast<uInt>(record.size());
    // The whole input and output space are given at once, so a complete stream ends in this single
    // call; a cut or overlong one does not meet the three conditions below.
    const int result = inflate(&stream, Z_FINISH);
    const bool whole =
        result == Z_STREAM_END && stream.avail_in == 0 && stream.total_out == ShareCode::kRecordSize;
    // Frees zlib's state before either return, after total_out and avail_in have been read.
    inflateEnd(&stream);
    if (!whole) {
        return std::nullopt;
    }
    record.resize(ShareCode::kRecordSize);
    return record;
}
