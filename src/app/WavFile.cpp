/*
 * Builds a whole WAV file in one string, header fields first and then the raw samples, and hands
 * it to TextFile to be written in one go.
 */
#include "app/WavFile.h"

#include "platform/TextFile.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {
constexpr uint16_t kFloatFormat = 3;
constexpr uint16_t kChannels = 2;
constexpr uint16_t kBytesPerSample = 4;

void Put(std::string& out, const char* tag) {
    out.append(tag, 4);
}

// WAV numbers are little-endian, as this machine's are.
template <class Number>
void Put(std::string& out, Number value) {
    char bytes[sizeof(Number)];
    std::memcpy(bytes, &value, sizeof(Number));
    out.append(bytes, sizeof(Number));
}
}  // namespace

bool WavFile::Write(const std::filesystem::path& path, const AudioMix& mix) {
    const auto dataBytes = static_cast<uint32_t>(mix.frames.size() * kBytesPerSample);
    const auto rate = static_cast<uint32_t>(mix.sampleRate);
    std::string out;
    out.reserve(dataBytes + 64);
    Put(out, "RIFF");
    // Counts all that follows this field: 50 bytes of tags and chunks plus the samples. One stereo
    // frame is 8 bytes, so it gives 58.
    Put<uint32_t>(out, 4 + (8 + 18) + (8 + 4) + (8 + dataBytes));
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put<uint32_t>(out, 18);
    Put<uint16_t>(out, kFloatFormat);
    Put<uint16_t>(out, kChannels);
    Put<uint32_t>(out, rate);
    Put<uint32_t>(out, rate * kChannels * kBytesPerSample);
    // The explicit type sets the field's width: the product is an int and would otherwise go out
    // as 4 bytes.
    Put<uint16_t>(out, kChannels * kBytesPerSample);
    Put<uint16_t>(out, kBytesPerSample * 8);
    // No format extension follows; this field makes the chunk 18 bytes long.
    Put<uint16_t>(out, 0);
    Put(out, "fact");
    Put<uint32_t>(out, 4);
    Put<uint32_t>(out, static_cast<uint32_t>(mix.frames.size() / kChannels));
    Put(out, "data");
    Put<uint32_t>(out, dataBytes);
    out.append(reinterpret_cast<const char*>(mix.frames.data()), dataBytes);
    return TextFile::WriteAtomically(path, out);
}
