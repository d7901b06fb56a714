/*
 * Turns play, pause and stop calls into OpenAL sources, fed by 16-bit buffers cached per clip.
 * Sources kept by id carry the sounds that can be paused, a bounded pool of voices the one-shots.
 * A sound that has to end gets gain 0 and an entry in `fades`, and Advance later pauses or deletes
 * its source, so Advance must keep running for sources to be released. A non-null `render` marks a
 * loopback device: there Advance also produces the samples, while a sound card mixes by itself.
 */
#include "backend/al/AlAudioDevice.h"

#include "platform/Log.h"

#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>

namespace {
std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Clamping comes first because 1.5 would scale to about 49150, beyond what int16_t holds.
        // 1 becomes 32767, -1 becomes -32767 and 0.5 rounds to 16384.
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return pcm;
}

template <class Fn>
Fn AlcFunction(ALCdevice* device, const char* name) {
    return reinterpret_cast<Fn>(alcGetProcAddress(device, name));
}
}  // namespace

std::unique_ptr<AlAudioDevice> AlAudioDevice::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    auto opened = device ? WithContext(device, nullptr, nullptr, 0) : nullptr;
    if (!opened) {
        Log::Warning("no sound device opened; the game runs silent");
    }
    return opened;
}

// Only OpenAL Soft mixes into memory; an OpenAL without its extension header (a browser's) cannot.
std::unique_ptr<AlAudioDevice> AlAudioDevice::OpenLoopback([[maybe_unused]] int sampleRate) {
#if __has_include(<AL/alext.h>)
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        return nullptr;
    }
    // Extension functions are looked up at run time, and both are needed: a device that opens but
    // cannot render would be of no use.
    const auto open = AlcFunction<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
    const auto render = AlcFunction<LPALCRENDERSAMPLESSOFT>(nullptr, "alcRenderSamplesSOFT");
    ALCdevice* device = open && render ? open(nullptr) : nullptr;
    if (!device) {
        return nullptr;
    }
    // Pairs of key and value, ended by 0. Channels and sample type must match the buffer Render
    // hands over, two floats a frame.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    return WithContext(device, attributes, render, sampleRate);
#else
    return nullptr;
#endif
}

// Takes over the device: on failure it is closed here, so callers have nothing to release.
std::unique_ptr<AlAudioDevice> AlAudioDevice::WithContext(ALCdevice* device, const ALCint* attributes,
                                                          RenderFn render, int sampleRate) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    // Turns off attenuation by distance for the whole context.
    alDistanceModel(AL_NONE);
    return std::unique_ptr<AlAudioDevice>(new AlAudioDevice(device, context, render, sampleRate));  // private constructor
}

AlAudioDevice::AlAudioDevice(ALCdevice* dev, ALCcontext* ctx, RenderFn renderFn, int sampleRate)
    : device(dev), context(ctx), render(renderFn), mix{sampleRate, {}} {}

AlAudioDevice::~AlAudioDevice() {
    MakeCurrent();
    for (const auto& [id, source] : sources) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (const Voice& voice : voices) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    for (const Fade& fade : fades) {
        alSourceStop(fade.source);
        alDeleteSources(1, &fade.source);
    }
    // Buffers go after the sources, since OpenAL refuses to delete a buffer that a source still
    // uses. The context in turn must stop being current before it is destroyed, and be destroyed
    // before its device closes.
    for (const auto& [clip, entry] : buffers) {
        alDeleteBuffers(1, &entry.second);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

// OpenAL calls act on whichever context is current, so methods that touch sources call this first,
// in case another device has made its own current.
void AlAudioDevice::MakeCurrent() const {
    if (alcGetCurrentContext() != context) {
        alcMakeContextCurrent(context);
    }
}

void AlAudioDevice::StartSource(uint64_t sourceId, const ClipRef& clip, bool loop, float volume) {
    MakeCurrent();
    const ALuint buffer = BufferFor(clip);
    // A clip that yields no buffer leaves whatever this id was playing untouched.
    if (buffer == 0) {
        return;
    }
    if (const auto it = sources.find(sourceId); it != sources.end()) {
        FadeOut(it->second, AfterFade::Delete);  // what it played fades under the new start
        sources.erase(it);
    }
    // The old entry is gone by now, so this makes a fresh source and the new sound starts at its
    // own volume while the old one fades on another.
    const ALuint source = SourceFor(sourceId);
    SetUp(source, buffer, loop, volume);
    volumes[sourceId] = volume;
    alSourcePlay(source);
}

void AlAudioDevice::PauseSource(uint64_t sourceId) {
    MakeCurrent();
    // A source on its way to a pause still reads as playing until its fade ends; the look into
    // `fades` keeps a second pause from adding another fade.
    if (const auto it = sources.find(sourceId);
        it != sources.end() && IsPlaying(it->second) && FadeOf(it->second) == fades.end()) {
        FadeOut(it->second, AfterFade::Pause);
    }
}

void AlAudioDevice::ResumeSource(uint64_t sourceId) {
    MakeCurrent();
    const auto it = sources.find(sourceId);
    if (it == sources.end()) {
        return;
    }
    const ALuint source = it->second;
    // The wanted volume is remembered apart from AL_GAIN, which a fade has already set to 0.
    const float volume = volumes[sourceId];
    if (const auto pausing = FadeOf(source); pausing != fades.end()) {
        fades.erase(pausing);  // not yet paused: back up from where the fade has come
        alSourcef(source, AL_GAIN, volume);
        return;
    }
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A sound that ran to its end reads as stopped, not paused, and is not started again.
    if (state == AL_PAUSED) {
        alSourcef(source, AL_GAIN, 0);
        alSourcePlay(source);  // from the paused offset
        rises.push_back({source, volume});
    }
}

// The source goes back to OpenAL, which has only so many, once it has faded; the next start makes a new one.
void AlAudioDevice::StopSource(uint64_t sourceId) {
    MakeCurrent();
    if (const auto it = sources.find(sourceId); it != sources.end()) {
        FadeOut(it->second, AfterFade::Delete);
        sources.erase(it);
        volumes.erase(sourceId);
    }
    for (Voice& voice : voices) {
        if (voice.owner == sourceId && IsPlaying(voice.source)) {
            GiveWay(voice);
        }
    }
}

// OpenAL Soft moves the gain over its next mix, so a change made each frame glides without steps.
void AlAudioDevice::SetVolume(uint64_t sourceId, float volume) {
    MakeCurrent();
    if (const auto it = sources.find(sourceId); it != sources.end()) {
        alSourcef(it->second, AL_GAIN, std::max(0.0f, volume));
        volumes[sourceId] = volume;
    }
}

void AlAudioDevice::PlayOneShot(uint64_t sourceId, const ClipRef& clip, float volume, float pitch,
                                const Vec3&) {
    MakeCurrent();
    const ALuint buffer = BufferFor(clip);
    Voice* voice = buffer != 0 ? VoiceFor(clip.get()) : nullptr;
    if (!voice) {
        return;
    }
    // OpenAL refuses a new buffer on a source that is playing or paused, so it is stopped before
    // SetUp.
    alSourceStop(voice->source);
    SetUp(voice->source, buffer, false, volume);
    // Must follow SetUp, which puts the pitch back to 1. A pitch of 3 plays at 2.
    alSourcef(voice->source, AL_PITCH, std::clamp(pitch, 0.5f, 2.0f));
    alSourcePlay(voice->source);
    voice->owner = sourceId;
    voice->order = ++started;
    // Only compared, in VoiceFor; the entry in `buffers` is what keeps the clip alive.
    voice->clip = clip.get();
}

// A loopback device mixes a fade as one block, so OpenAL Soft lays the gain's move over exactly its length.
// A sound card mixes on its own clock: its fades end a few of its mixes later.
void AlAudioDevice::Advance(float seconds) {
    MakeCurrent();
    if (!render) {
        ApplyRises();
        AgeFades(seconds);
        return;
    }
    mixedSeconds += seconds;
    // Measured from the total time, so rounding does not pile up: at 48000 Hz, steps of 1/144 s
    // mix 333, 334 and 333 frames, exactly 1000 together. The mix holds two floats a frame, hence
    // the half.
    long due = std::lround(mixedSeconds * mix.sampleRate) - static_cast<long>(mix.frames.size() / 2);
    if (!rises.empty() && due > 0) {
        MixOnto(1);  // a resumed source mixes once at 0, so the gain then moves up rather than jumps
        --due;
        ApplyRises();
    }
    // At least 1, or a very low sample rate would give blocks of 0 frames and the loop below would
    // not end.
    const long fadeFrames = std::max(1L, std::lround(kFadeSeconds * static_cast<float>(mix.sampleRate)));
    while (due > 0) {
        // While something fades, blocks are at most one fade long. With 800 frames due at 48000
        // Hz, a new fade takes the first 480, AgeFades removes it, and the other 320 follow as one
        // block.
        const long block = fades.empty() ? due : std::min(due, fadeFrames);
        MixOnto(block);
        due -= block;
        AgeFades(static_cast<double>(block) / mix.sampleRate);
    }
}

void AlAudioDevice::MixOnto(long frames) {
    const std::vector<float> rendered = Render(static_cast<int>(frames));
    mix.frames.insert(mix.frames.end(), rendered.begin(), rendered.end());
}

void AlAudioDevice::FadeOut(ALuint source, AfterFade then) {
    // The mixer glides to this gain only while the source keeps playing, so the stop or pause
    // itself waits in `fades` until AgeFades finds the time used up.
    alSourcef(source, AL_GAIN, 0);
    fades.push_back({source, render ? kFadeSeconds : kCardFadeSeconds, then});
}

std::vector<AlAudioDevice::Fade>::iterator AlAudioDevice::FadeOf(ALuint source) {
    return std::find_if(fades.begin(), fades.end(), [source](const Fade& f) { return f.source == source; });
}

void AlAudioDevice::AgeFades(double seconds) {
    for (auto it = fades.begin(); it != fades.end();) {
        it->left -= seconds;
        // A remainder this small is rounding between seconds and whole frames, and counts as
        // finished instead of holding the source for another block.
        if (it->left > 1e-6) {
            ++it;
            continue;
        }
        if (it->then == AfterFade::Pause) {
            alSourcePause(it->source);
        } else {
            alSourceStop(it->source);
            alDeleteSources(1, &it->source);
        }
        it = fades.erase(it);
    }
}

void AlAudioDevice::ApplyRises() {
    for (const Rise& rise : rises) {
        alSourcef(rise.source, AL_GAIN, rise.volume);
    }
    rises.clear();
}

std::vector<float> AlAudioDevice::Render(int frames) {
    std::vector<float> out;
    if (!render || frames <= 0) {
        return out;
    }
    // Room for two floats a frame, while the render call counts frames: 800 frames fill 1600
    // floats.
    out.resize(static_cast<size_t>(frames) * 2);
    render(device, out.data(), frames);
    return out;
}

int AlAudioDevice::PlayingVoices() const {
    MakeCurrent();
    const auto sourcePlays = [](const auto& entry) { return IsPlaying(entry.second); };
    const auto voicePlays = [](const Voice& voice) { return IsPlaying(voice.source); };
    return static_cast<int>(std::count_if(sources.begin(), sources.end(), sourcePlays) +
                            std::count_if(voices.begin(), voices.end(), voicePlays));
}

ALuint AlAudioDevice::BufferFor(const ClipRef& clip) {
    // 0 is never a real buffer's name, so callers take it as nothing to play. A null clip, one
    // without samples or one without a valid rate ends here.
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) {
        return 0;
    }
    if (const auto it = buffers.find(clip.get()); it != buffers.end()) {
        return it->second.second;
    }
    const std::vector<int16_t> pcm = ToPcm16(clip->samples);
    alGetError();  // only this call's error counts below
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->sampleRate);
    // A failure is not remembered, so the clip's next play tries again.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers.emplace(clip.get(), std::pair{clip, buffer});
    return buffer;
}

ALuint AlAudioDevice::SourceFor(uint64_t sourceId) {
    if (const auto it = sources.find(sourceId); it != sources.end()) {
        return it->second;
    }
    ALuint source = 0;
    alGenSources(1, &source);
    sources.emplace(sourceId, source);
    return source;
}

// A clip that already sounds on all its voices takes over the oldest of them; any other a free voice.
AlAudioDevice::Voice* AlAudioDevice::VoiceFor(const AudioClip* clip) {
    Voice* oldest = nullptr;
    size_t sounding = 0;
    for (Voice& voice : voices) {
        if (voice.clip == clip && IsPlaying(voice.source)) {
            ++sounding;
            oldest = !oldest || voice.order < oldest->order ? &voice : oldest;
        }
    }
    // The limit is reached only after `oldest` has been set, so there is a voice to give way. With
    // three sounding at orders 4, 7 and 9, a fourth start takes the voice with order 4.
    return sounding >= kVoicesPerClip ? GiveWay(*oldest) : FreeVoice();
}

AlAudioDevice::Voice* AlAudioDevice::GiveWay(Voice& voice) {
    // The fade keeps its own copy of the source's name, so the voice can take a new source while
    // the old one is still fading.
    FadeOut(voice.source, AfterFade::Delete);
    voice.owner = 0;
    alGetError();
    alGenSources(1, &voice.source);
    if (alGetError() == AL_NO_ERROR) {
        return &voice;
    }
    // OpenAL has no source to spare, so the voice leaves the pool, as its old source now belongs
    // to the fade. The pointer difference is its index, and references into `voices` from there on
    // no longer hold.
    voices.erase(voices.begin() + (&voice - voices.data()));
    return nullptr;
}

// A finished voice if there is one, a new one while the pool has room, else the oldest.
AlAudioDevice::Voice* AlAudioDevice::FreeVoice() {
    const auto finished = [](const Voice& v) { return !IsPlaying(v.source); };
    if (const auto idle = std::find_if(voices.begin(), voices.end(), finished); idle != voices.end()) {
        return &*idle;
    }
    if (voices.size() < kOneShotVoices) {
        // If OpenAL runs out before the pool is full, nothing is added and the oldest voice gives
        // way below.
        Voice voice;
        alGetError();
        alGenSources(1, &voice.source);
        if (alGetError() == AL_NO_ERROR) {
            voices.push_back(voice);
            // Adding can move the vector's storage, so a Voice pointer is good only until the pool
            // next changes.
            return &voices.back();
        }
    }
    const auto oldest = std::min_element(voices.begin(), voices.end(),
                                         [](const Voice& a, const Voice& b) { return a.order < b.order; });
    return oldest != voices.end() ? GiveWay(*oldest) : nullptr;
}

// Sets each property anew because voices are reused: without the pitch line, a looser order of
// calls could carry over the last one-shot's pitch.
void AlAudioDevice::SetUp(ALuint source, ALuint buffer, bool loop, float volume) {
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, std::max(0.0f, volume));
    alSourcef(source, AL_PITCH, 1);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // at the listener: effects are not positioned
    alSource3f(source, AL_POSITION, 0, 0, 0);
}

bool AlAudioDevice::IsPlaying(ALuint source) {
    // Stays 0, which does not count as playing, if OpenAL rejects the query.
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}
