#include "presentation/SoundBank.h"

#include "kinds/ThemeKinds.h"
#include "presentation/SongWriter.h"
#include "presentation/Synth.h"

#include <future>
#include <initializer_list>
#include <utility>

namespace {
using Tone = Synth::Tone;
using Noise = Synth::Noise;
using Wave = Synth::Wave;

float Hz(float midi) {
    return Synth::MidiToHz(midi);
}

// A MIDI note `at` seconds into a sound.
struct Timed {
    float at;
    float note;
};

// A tone that runs through a loop without a seam: it lasts one fade longer than the loop, and the fold in
// Synth::Loop lays its fade-out over its fade-in, which sum to one. Its frequency must fit the loop a whole
// number of times. Its start sets its phase, so partials need not all cross zero together.
void AddDrone(Synth& synth, float loop, Tone tone) {
    tone.length = loop + Synth::kMinFade;
    tone.attack = tone.release = Synth::kMinFade;
    tone.decay = 0;
    synth.Add(tone);
}

// Soft mallet notes, one after another.
void AddRun(Synth& synth, float start, float gap, std::initializer_list<float> notes, Tone shape) {
    for (const float note : notes) {
        shape.start = start;
        shape.freq = Hz(note);
        synth.Add(shape);
        start += gap;
    }
}

// A bell: the note and a quieter partial at 2.76 times it that dies sooner.
void AddBell(Synth& synth, float start, float note, float amp, float decay) {
    synth.Add(Tone{.start = start, .length = decay * 4, .freq = Hz(note), .amp = amp, .decay = decay,
                   .release = decay});
    synth.Add(Tone{.start = start, .length = decay * 2, .freq = Hz(note) * 2.76f, .amp = amp * 0.25f,
                   .decay = decay * 0.3f, .release = decay});
}

// A loose crackle of tiny noise grains.
void AddCrackle(Synth& synth, float start, float spread, int grains, float cutoff, uint32_t seed) {
    uint32_t state = seed;
    for (int g = 0; g < grains; ++g) {
        state = state * 1664525u + 1013904223u;
        const float at = start + spread * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
        const float fade = 1 - static_cast<float>(g) / static_cast<float>(grains);
        synth.Add(Noise{.start = at, .length = 0.04f, .amp = 0.5f * fade, .cutoff = cutoff, .decay = 0.01f,
                        .seed = state | 1});
    }
}

std::vector<float> Rotor(int sr) {
    constexpr float kLoop = 0.5f;  // every frequency below fits it whole
    Synth s(sr, kLoop + 0.1f);
    AddDrone(s, kLoop, Tone{.freq = 56, .amp = 0.45f});
    AddDrone(s, kLoop, Tone{.freq = 112, .amp = 0.5f, .wave = Wave::Warm});
    AddDrone(s, kLoop, Tone{.freq = 224, .amp = 0.12f});
    // The whine and the air of the blades: what a small speaker still plays of the rotor.
    AddDrone(s, kLoop, Tone{.start = 0.013f, .freq = 336, .amp = 0.45f, .wave = Wave::Warm});
    AddDrone(s, kLoop, Tone{.start = 0.029f, .freq = 448, .amp = 0.25f});
    AddDrone(s, kLoop, Tone{.start = 0.041f, .freq = 560, .amp = 0.2f});
    AddDrone(s, kLoop, Tone{.start = 0.057f, .freq = 904, .amp = 0.1f});
    s.Tremolo(24, 0.45f);  // the blades
    return std::move(s).Loop(kLoop);
}

// Tick and tock, once a second, like the clock counting down.
std::vector<float> Tick(int sr) {
    constexpr float kLoop = 1;
    Synth s(sr, kLoop + 0.2f);
    for (const auto [at, note] : {Timed{0, 91}, Timed{0.5f, 86}}) {
        s.Add(Tone{.start = at, .length = 0.08f, .freq = Hz(note), .amp = 0.6f, .decay = 0.012f});
        s.Add(Tone{.start = at, .length = 0.1f, .freq = Hz(note - 12), .amp = 0.5f, .wave = Wave::Triangle,
                   .decay = 0.02f});
    }
    return std::move(s).Loop(kLoop);
}

std::vector<float> BallHit(int sr) {
    Synth s(sr, 0.25f);
    s.Add(Tone{.length = 0.25f, .freq = Hz(81), .amp = 0.5f, .decay = 0.05f, .glide = 0.92f});
    s.Add(Tone{.length = 0.25f, .freq = Hz(88), .amp = 0.3f, .decay = 0.035f, .glide = 0.92f});
    s.Add(Tone{.length = 0.25f, .freq = Hz(69), .amp = 0.4f, .wave = Wave::Triangle, .decay = 0.08f});
    return std::move(s).OneShot();
}

std::vector<float> WallHit(int sr) {
    Synth s(sr, 0.2f);
    s.Add(Tone{.length = 0.2f, .freq = Hz(67), .amp = 0.6f, .wave = Wave::Warm, .decay = 0.06f,
               .glide = 0.7f});
    s.Add(Noise{.length = 0.06f, .amp = 0.5f, .cutoff = 1500, .decay = 0.02f, .seed = 11});
    return std::move(s).OneShot();
}

std::vector<float> Explosion(int sr) {
    Synth s(sr, 1.3f);
    s.Add(Noise{.length = 1.3f, .amp = 1.4f, .cutoff = 1400, .sweep = 0.12f, .decay = 0.3f, .release = 0.4f,
                .seed = 3});
    s.Add(Noise{.length = 1.3f, .amp = 0.9f, .cutoff = 260, .decay = 0.55f, .release = 0.5f, .seed = 5});
    s.Add(Tone{.length = 0.7f, .freq = 90, .amp = 0.7f, .decay = 0.22f, .release = 0.3f, .glide = 0.4f});
    // The blast's crack and the debris after it, up where small speakers play.
    s.Add(Noise{.length = 0.8f, .amp = 1.6f, .cutoff = 5000, .sweep = 0.2f, .decay = 0.15f, .release = 0.3f,
                .seed = 7});
    AddCrackle(s, 0.1f, 0.9f, 24, 3000, 61);
    return std::move(s).OneShot();
}

// A pickup popped by a ball: a bright bubble burst.
std::vector<float> Burst(int sr) {
    Synth s(sr, 0.35f);
    s.Add(Noise{.length = 0.12f, .amp = 0.7f, .cutoff = 3000, .sweep = 0.3f, .decay = 0.04f, .seed = 17});
    s.Add(Tone{.length = 0.3f, .freq = Hz(84), .amp = 0.45f, .decay = 0.09f, .release = 0.1f, .glide = 0.5f});
    s.Add(Tone{.start = 0.03f, .length = 0.2f, .freq = Hz(96), .amp = 0.15f, .decay = 0.05f});
    return std::move(s).OneShot();
}

// The trail falls apart: a soft falling run over a sinking whoosh.
std::vector<float> TrailDestroyed(int sr) {
    Synth s(sr, 0.8f);
    AddRun(s, 0, 0.07f, {79, 76, 72, 67, 64},
           Tone{.length = 0.3f, .amp = 0.35f, .wave = Wave::Triangle, .decay = 0.12f, .release = 0.1f});
    s.Add(Noise{.length = 0.7f, .amp = 0.6f, .cutoff = 2400, .sweep = 0.15f, .attack = 0.05f, .decay = 0.25f,
                .release = 0.3f, .seed = 23});
    return std::move(s).OneShot();
}

std::vector<float> PlayerCollision(int sr) {
    Synth s(sr, 0.45f);
    for (const float note : {62.0f, 65.0f}) {
        s.Add(Tone{.length = 0.45f, .freq = Hz(note), .amp = 0.45f, .wave = Wave::Warm, .decay = 0.14f,
                   .release = 0.15f, .glide = 0.6f});
    }
    s.Add(Noise{.length = 0.1f, .amp = 0.6f, .cutoff = 1200, .decay = 0.03f, .seed = 29});
    return std::move(s).OneShot();
}

Tone Mallet(float decay = 0.12f) {
    return Tone{.length = decay * 4, .amp = 0.4f, .wave = Wave::Triangle, .decay = decay, .release = decay};
}

std::vector<float> PickupSpeed(int sr) {
    Synth s(sr, 0.5f);
    AddRun(s, 0, 0.045f, {72, 76, 79, 84}, Mallet(0.08f));
    s.Add(Tone{.start = 0.18f, .length = 0.3f, .freq = Hz(84), .amp = 0.25f, .decay = 0.1f, .glide = 1.5f});
    return std::move(s).OneShot();
}

// Enemies slowed: a drowsy fall with a slow vibrato.
std::vector<float> PickupSlow(int sr) {
    Synth s(sr, 0.8f);
    for (const auto [at, note] : {Timed{0, 77}, Timed{0.15f, 74}, Timed{0.3f, 70}}) {
        s.Add(Tone{.start = at, .length = 0.45f, .freq = Hz(note), .amp = 0.35f, .decay = 0.25f,
                   .release = 0.2f, .glide = 0.97f, .vibratoHz = 6, .vibratoDepth = 0.01f});
    }
    return std::move(s).OneShot();
}

std::vector<float> PickupTime(int sr) {
    Synth s(sr, 0.9f);
    AddRun(s, 0, 0.1f, {88, 88}, Tone{.length = 0.06f, .amp = 0.4f, .decay = 0.012f});
    for (const float note : {81.0f, 85.0f, 88.0f}) {
        AddBell(s, 0.22f, note, 0.25f, 0.15f);
    }
    return std::move(s).OneShot();
}

// One more life: a quick high call that leaps up twice, bright and short, unlike the level's jingle.
std::vector<float> PickupLife(int sr) {
    Synth s(sr, 0.7f);
    AddRun(s, 0, 0.06f, {84, 91, 88, 96}, Mallet(0.06f));
    s.Add(Tone{.start = 0.24f, .length = 0.4f, .freq = Hz(96), .amp = 0.2f, .decay = 0.12f, .release = 0.15f,
               .vibratoHz = 9, .vibratoDepth = 0.01f});
    return std::move(s).OneShot();
}

// The game is lost: three notes sinking in a minor key, the last one sagging.
std::vector<float> GameOver(int sr) {
    Synth s(sr, 1.3f);
    for (const auto [at, note] : {Timed{0, 67}, Timed{0.22f, 63}, Timed{0.44f, 60}}) {
        s.Add(Tone{.start = at, .length = at > 0.4f ? 0.8f : 0.3f, .freq = Hz(note), .amp = 0.35f,
                   .wave = Wave::Warm, .attack = 0.01f, .decay = 0.35f, .release = 0.2f,
                   .glide = at > 0.4f ? 0.94f : 1.0f});
    }
    return std::move(s).OneShot();
}

// A coin: up a fourth.
std::vector<float> PickupScore(int sr) {
    Synth s(sr, 0.45f);
    s.Add(Tone{.length = 0.08f, .freq = Hz(83), .amp = 0.35f, .wave = Wave::Warm, .release = 0.01f});
    s.Add(Tone{.start = 0.075f, .length = 0.35f, .freq = Hz(88), .amp = 0.35f, .wave = Wave::Warm,
               .decay = 0.12f, .release = 0.15f});
    return std::move(s).OneShot();
}

std::vector<float> PickupRandom(int sr) {
    Synth s(sr, 0.6f);
    AddRun(s, 0, 0.06f, {79, 86, 81, 88, 84}, Mallet(0.07f));
    return std::move(s).OneShot();
}

// The sparkle every pickup plays along with its own motif.
std::vector<float> PickupShimmer(int sr) {
    Synth s(sr, 0.5f);
    AddRun(s, 0, 0.035f, {100, 96, 103, 98},
           Tone{.length = 0.2f, .amp = 0.2f, .decay = 0.05f, .release = 0.1f});
    return std::move(s).OneShot();
}

// The gamble slowed the cutter: a sagging "wah-wah".
std::vector<float> PlayerSlow(int sr) {
    Synth s(sr, 0.9f);
    for (const auto [at, note] : {Timed{0, 67}, Timed{0.22f, 66}, Timed{0.44f, 65}}) {
        s.Add(Tone{.start = at, .length = 0.4f, .freq = Hz(note), .amp = 0.4f, .wave = Wave::Warm,
                   .attack = 0.04f, .decay = 0.4f, .release = 0.12f, .glide = 0.96f, .vibratoHz = 5,
                   .vibratoDepth = 0.006f});
    }
    return std::move(s).OneShot();
}

std::vector<float> PickupSpawn(int sr) {
    Synth s(sr, 0.4f);
    AddRun(s, 0, 0.05f, {67, 72, 76}, Tone{.length = 0.25f, .amp = 0.35f, .decay = 0.08f, .release = 0.1f,
                                           .glide = 1.06f});
    return std::move(s).OneShot();
}

// New ground rising: a chord that swells with an upward breath.
std::vector<float> GroundFill(int sr) {
    Synth s(sr, 0.9f);
    for (const float note : {60.0f, 64.0f, 67.0f, 72.0f}) {
        s.Add(Tone{.length = 0.9f, .freq = Hz(note), .amp = 0.16f, .wave = Wave::Warm, .attack = 0.12f,
                   .decay = 0.4f, .release = 0.4f, .glide = 1.01f});
    }
    s.Add(Noise{.length = 0.7f, .amp = 0.5f, .cutoff = 300, .sweep = 6, .attack = 0.2f, .release = 0.4f,
                .seed = 31});
    return std::move(s).OneShot();
}

// Ground crumbling: a dull thud and falling grit.
std::vector<float> GroundBreak(int sr) {
    Synth s(sr, 0.6f);
    s.Add(Tone{.length = 0.4f, .freq = 120, .amp = 0.45f, .decay = 0.12f, .release = 0.2f, .glide = 0.5f});
    s.Add(Noise{.length = 0.5f, .amp = 0.9f, .cutoff = 700, .sweep = 0.5f, .decay = 0.15f, .release = 0.2f,
                .seed = 37});
    AddCrackle(s, 0.05f, 0.4f, 8, 1100, 41);
    s.Add(Noise{.start = 0.03f, .length = 0.45f, .amp = 1.2f, .cutoff = 3500, .sweep = 0.4f, .attack = 0.02f,
                .decay = 0.15f, .release = 0.15f, .seed = 67});  // the crack of the surface, after the thud
    return std::move(s).OneShot();
}

// A ball glancing off the harvester: a soft metal clank.
std::vector<float> HarvesterHit(int sr) {
    Synth s(sr, 0.4f);
    for (const auto& [ratio, amp] : {std::pair{1.0f, 0.45f}, std::pair{2.7f, 0.2f}, std::pair{4.5f, 0.1f}}) {
        s.Add(Tone{.length = 0.4f, .freq = Hz(60) * ratio, .amp = amp, .decay = 0.1f / ratio,
                   .release = 0.2f});
    }
    return std::move(s).OneShot();
}

std::vector<float> LevelComplete(int sr) {
    Synth s(sr, 1.8f);
    AddRun(s, 0, 0.12f, {72, 76, 79}, Tone{.length = 0.3f, .amp = 0.3f, .wave = Wave::Warm, .decay = 0.15f,
                                           .release = 0.1f});
    for (const float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        s.Add(Tone{.start = 0.36f, .length = 1.4f, .freq = Hz(note), .amp = 0.15f, .wave = Wave::Warm,
                   .attack = 0.02f, .decay = 0.7f, .release = 0.6f, .vibratoHz = 5, .vibratoDepth = 0.003f});
    }
    AddBell(s, 0.36f, 96, 0.12f, 0.3f);
    return std::move(s).OneShot();
}

std::vector<float> Star(int sr) {
    Synth s(sr, 1.0f);
    AddBell(s, 0, 88, 0.4f, 0.22f);
    AddBell(s, 0.08f, 95, 0.3f, 0.2f);
    return std::move(s).OneShot();
}

// The interface's sounds: small and dry, up where the game's effects rarely go, so a press never passes
// for something on the board.
std::vector<float> UiPress(int sr) {
    Synth s(sr, 0.12f);
    s.Add(Tone{.length = 0.06f, .freq = Hz(98), .amp = 0.5f, .decay = 0.01f});
    s.Add(Noise{.length = 0.02f, .amp = 0.3f, .cutoff = 6000, .decay = 0.004f, .seed = 73});
    return std::move(s).OneShot();
}

// A switch: two quick clicks, the second a fifth under the first, like a latch falling in.
std::vector<float> UiSwitch(int sr) {
    Synth s(sr, 0.16f);
    for (const auto [at, note] : {Timed{0, 93}, Timed{0.06f, 86}}) {
        s.Add(Tone{.start = at, .length = 0.05f, .freq = Hz(note), .amp = 0.45f, .wave = Wave::Triangle,
                   .decay = 0.008f});
    }
    return std::move(s).OneShot();
}

// A panel opening: a short airy rise with a soft high chime on top.
std::vector<float> UiPanel(int sr) {
    Synth s(sr, 0.35f);
    s.Add(Noise{.length = 0.2f, .amp = 0.35f, .cutoff = 1500, .sweep = 3, .attack = 0.08f, .release = 0.1f,
                .seed = 79});
    AddBell(s, 0.12f, 101, 0.25f, 0.05f);
    return std::move(s).OneShot();
}

// A shell bursts high up: a pop, then sparks crackling away; `pitch` and `seed` make the variants.
std::vector<float> Firework(int sr, float pitch, uint32_t seed) {
    Synth s(sr, 1.1f);
    s.Add(Noise{.length = 0.15f, .amp = 0.8f, .cutoff = 2500, .sweep = 0.3f, .decay = 0.04f, .seed = seed});
    s.Add(Tone{.length = 0.25f, .freq = pitch, .amp = 0.5f, .decay = 0.06f, .glide = 0.4f});
    AddCrackle(s, 0.08f, 0.8f, 18, 4000, seed * 7);
    return std::move(s).OneShot();
}
}  // namespace

SoundBank::SoundBank(int rate) : sampleRate(rate) {
    // The songs are most of the work: they render on threads of their own while the effects render here.
    // A page without threads renders each when it is collected (its C++ library would wait forever for
    // a thread that never starts).
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    constexpr std::launch kSongLaunch = std::launch::deferred;
#else
    constexpr std::launch kSongLaunch = std::launch::async | std::launch::deferred;
#endif
    const auto song = [rate](const SongWriter::Song& s) {
        return std::async(kSongLaunch, [rate, &s] { return SongWriter::Render(s, rate); });
    };
    auto meadow = song(SongWriter::Meadow());
    auto desert = song(SongWriter::Desert());
    auto winter = song(SongWriter::Winter());
    auto menu = song(SongWriter::Menu());
    rotor = Make("rotor", Rotor(rate), kLoopLoudness);
    tick = Make("tick", Tick(rate), kLoopLoudness);
    trailDestroyed = Effect("trailDestroyed", TrailDestroyed(rate));
    playerCollision = Effect("playerCollision", PlayerCollision(rate));
    explosion = Effect("explosion", Explosion(rate));
    levelComplete = Effect("levelComplete", LevelComplete(rate));
    gameOver = Effect("gameOver", GameOver(rate));
    fireworks = {Effect("firework1", Firework(rate, 220, 43)), Effect("firework2", Firework(rate, 180, 47)),
                 Effect("firework3", Firework(rate, 260, 53))};
    ballHit = Effect("ballHit", BallHit(rate));
    wallHit = Effect("wallHit", WallHit(rate));
    burst = Effect("burst", Burst(rate));
    groundBreak = Effect("groundBreak", GroundBreak(rate));
    harvesterHit = Effect("harvesterHit", HarvesterHit(rate));
    pickupSpawn = Effect("pickupSpawn", PickupSpawn(rate));
    pickupSpeed = Effect("pickupSpeed", PickupSpeed(rate));
    pickupSlow = Effect("pickupSlow", PickupSlow(rate));
    pickupTime = Effect("pickupTime", PickupTime(rate));
    pickupLife = Effect("pickupLife", PickupLife(rate));
    pickupScore = Effect("pickupScore", PickupScore(rate));
    pickupRandom = Effect("pickupRandom", PickupRandom(rate));
    pickupShimmer = Effect("pickupShimmer", PickupShimmer(rate));
    playerSlow = Effect("playerSlow", PlayerSlow(rate));
    groundFill = Effect("groundFill", GroundFill(rate));
    star = Effect("star", Star(rate));
    uiPress = Effect("uiPress", UiPress(rate));
    uiSwitch = Effect("uiSwitch", UiSwitch(rate));
    uiPanel = Effect("uiPanel", UiPanel(rate));
    musicMeadow = Make(SongWriter::Meadow().name, meadow.get(), kMusicLoudness);
    musicDesert = Make(SongWriter::Desert().name, desert.get(), kMusicLoudness);
    musicWinter = Make(SongWriter::Winter().name, winter.get(), kMusicLoudness);
    musicMenu = Make(SongWriter::Menu().name, menu.get(), kMusicLoudness);
}

const SoundBank& SoundBank::Shared() {
    static const SoundBank bank;
    return bank;
}

ClipRef SoundBank::MusicForScene(const std::string& sceneName) const {
    const BoardTheme* theme = ThemeKinds::Find(sceneName);
    if (!theme) {
        return musicMenu;
    }
    for (const ClipRef& music : {musicMeadow, musicDesert, musicWinter}) {
        if (music->name == theme->song) {
            return music;
        }
    }
    return musicMenu;
}

std::vector<ClipRef> SoundBank::Effects() const {
    std::vector<ClipRef> all{trailDestroyed, playerCollision, explosion,   levelComplete, gameOver, ballHit,
                             wallHit,        burst,           groundBreak, harvesterHit,  pickupSpawn,
                             pickupSpeed,    pickupSlow,      pickupTime,  pickupLife,    pickupScore,
                             pickupRandom,   pickupShimmer,   playerSlow,  groundFill,    star};
    all.insert(all.end(), fireworks.begin(), fireworks.end());
    return all;
}

std::vector<ClipRef> SoundBank::Interface() const {
    return {uiPress, uiSwitch, uiPanel};
}

std::vector<ClipRef> SoundBank::Loops() const {
    return {rotor, tick};
}

std::vector<ClipRef> SoundBank::Music() const {
    return {musicMeadow, musicDesert, musicWinter, musicMenu};
}

ClipRef SoundBank::Effect(std::string name, std::vector<float> samples) const {
    return Make(std::move(name), std::move(samples), kEffectLoudness);
}

ClipRef SoundBank::Make(std::string name, std::vector<float> samples, float loudness) const {
    Synth::Normalise(samples, sampleRate, loudness, kMaxPeak);
    return std::make_shared<const AudioClip>(AudioClip{std::move(name), sampleRate, std::move(samples)});
}
