#pragma once

#include "platform/AudioDevice.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

class AudioJournal;
class Engine;

// The sound a host can give a run: its sound card and a mix into memory (OpenAL Soft's loopback), each
// absent where the host has none.
class HostSound {
public:
    static constexpr int kMixRate = 48000;

    std::function<std::unique_ptr<AudioDevice>()> card;
    AudioDevice::LoopbackOpener loopback;

    // Gives the engine its device before the first scene starts, so the first song is heard: the mix into
    // memory when `audioOut` names a file, else the sound card when `useCard`, else a silent recorder;
    // all behind a journal. Null, with a reason on `err`, when the host cannot mix into memory.
    AudioJournal* Install(Engine& engine, const std::string& audioOut, bool useCard, std::ostream& err) const;
    // Writes what the engine mixed to `audioOut`; true when there was nothing to write.
    static bool WriteMix(const Engine& engine, const std::string& audioOut, std::ostream& err);
};
