/*
 * Picks the audio device for a run, wraps it in a journal the engine takes over, and at the end
 * writes the engine's mix to a WAV file if one was asked for.
 */
#include "app/HostSound.h"

#include "app/WavFile.h"
#include "platform/AudioJournal.h"
#include "platform/Engine.h"

#include <ostream>

AudioJournal* HostSound::Install(Engine& engine, const std::string& audioOut, bool useCard,
                                 std::ostream& err) const {
    std::unique_ptr<AudioDevice> device;
    if (!audioOut.empty()) {
        device = loopback ? loopback(kMixRate) : nullptr;
        if (!device) {
            err << "--audio-out: this build cannot mix sound into memory\n";
            return nullptr;
        }
    } else if (useCard && card) {
        device = card();
    }
    // Also reached when `card()` returns null, so a card that cannot be opened gives a silent run,
    // not a failed one.
    if (!device) {
        device = std::make_unique<RecordingAudioDevice>();
    }
    auto journal = std::make_unique<AudioJournal>(std::move(device));
    // Taken before the move, which leaves `journal` empty.
    AudioJournal* installed = journal.get();
    engine.SetAudio(std::move(journal));
    return installed;
}

bool HostSound::WriteMix(const Engine& engine, const std::string& audioOut, std::ostream& err) {
    const AudioMix* mix = engine.Audio().Mix();
    if (audioOut.empty() || !mix) {
        return true;
    }
    if (!WavFile::Write(audioOut, *mix)) {
        err << "--audio-out: cannot write " << audioOut << "\n";
        return false;
    }
    return true;
}
