#pragma once

#include "platform/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Sound on OpenAL: one AL source per playing AudioSource, one buffer per clip (made on its first play),
// and a small pool of voices for one-shots, so effects started together all sound. Nothing is positioned.
// Nothing is cut off: a sound that stops, pauses, restarts or gives way fades out over about 10 ms (OpenAL
// Soft moves a gain over its next mix), and a resumed one fades in.
class AlAudioDevice : public AudioDevice {
public:
    static constexpr size_t kOneShotVoices = 16;
    // One clip sounds at most this many times at once: a pile-up of one sound is a buzz, not news.
    static constexpr size_t kVoicesPerClip = 3;
    static constexpr float kFadeSeconds = 0.01f;
    // A sound card mixes on its own clock, a few hundredths of a second a time: a fade waits that out.
    static constexpr float kCardFadeSeconds = 0.06f;

    // The system's default output; null, with one line in the log, when none opens.
    static std::unique_ptr<AlAudioDevice> Open();
    // Mixes into memory instead of a sound card (OpenAL Soft's loopback), stereo floats at `sampleRate`;
    // null where the OpenAL in use cannot.
    static std::unique_ptr<AlAudioDevice> OpenLoopback(int sampleRate);

    ~AlAudioDevice() override;
    AlAudioDevice(const AlAudioDevice&) = delete;
    AlAudioDevice& operator=(const AlAudioDevice&) = delete;

    void StartSource(uint64_t sourceId, const ClipRef& clip, bool loop, float volume) override;
    void PauseSource(uint64_t sourceId) override;
    void ResumeSource(uint64_t sourceId) override;
    void StopSource(uint64_t sourceId) override;
    void SetVolume(uint64_t sourceId, float volume) override;
    void PlayOneShot(uint64_t sourceId, const ClipRef& clip, float volume, float pitch,
                     const Vec3& position) override;
    // A loopback device mixes the frame's time onto the end of its mix.
    // Also ends the fades whose time has passed.
    void Advance(float seconds) override;
    const AudioMix* Mix() const override { return render ? &mix : nullptr; }

    // The next `frames` stereo frames of a loopback device, interleaved; empty for a sound card.
    std::vector<float> Render(int frames);
    // Sources and one-shot voices sounding now, those fading out left aside.
    int PlayingVoices() const;

private:
    using RenderFn = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
    struct Voice {
        ALuint source = 0;
        uint64_t owner = 0;  // the AudioSource that started it
        uint64_t order = 0;  // when it started, to take the oldest when all are busy
        const AudioClip* clip = nullptr;
    };

    enum class AfterFade { Delete, Pause };
    struct Fade {
        ALuint source = 0;
        double left = 0;  // seconds of mixing until it is silent
        AfterFade then = AfterFade::Delete;
    };
    struct Rise {
        ALuint source = 0;
        float volume = 0;
    };

    AlAudioDevice(ALCdevice* device, ALCcontext* context, RenderFn render, int sampleRate);
    // A device with a current context, or null with both released.
    static std::unique_ptr<AlAudioDevice> WithContext(ALCdevice* device, const ALCint* attributes,
                                                      RenderFn render, int sampleRate);

    void MakeCurrent() const;
    ALuint BufferFor(const ClipRef& clip);
    ALuint SourceFor(uint64_t sourceId);
    Voice* VoiceFor(const AudioClip* clip);
    Voice* FreeVoice();
    // The voice's sound fades out on a source of its own; the voice gets a fresh one. Null if none is left.
    Voice* GiveWay(Voice& voice);
    void FadeOut(ALuint source, AfterFade then);
    std::vector<Fade>::iterator FadeOf(ALuint source);
    void AgeFades(double seconds);
    void ApplyRises();
    void MixOnto(long frames);
    static void SetUp(ALuint source, ALuint buffer, bool loop, float volume);
    static bool IsPlaying(ALuint source);

    ALCdevice* device;
    ALCcontext* context;
    RenderFn render;
    // Each entry holds its clip, so no other clip can take the address while the buffer lives.
    std::map<const AudioClip*, std::pair<ClipRef, ALuint>> buffers;
    std::map<uint64_t, ALuint> sources;
    std::map<uint64_t, float> volumes;  // of each source, to come back to after a pause
    std::vector<Fade> fades;
    std::vector<Rise> rises;  // resumed sources, at 0 until their first mix
    std::vector<Voice> voices;
    uint64_t started = 0;
    AudioMix mix;             // of a loopback device
    double mixedSeconds = 0;  // of game time the mix covers
};
