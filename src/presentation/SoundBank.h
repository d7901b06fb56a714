#pragma once

#include "platform/AudioClip.h"

#include <string>
#include <vector>

// Every sound of the game, synthesised once at start: effects at one loudness, the two loops of the cutter
// a little under them, and the music about 6 dB under the effects (a mix of -18 LUFS, the music alone -24).
class SoundBank {
public:
    static constexpr float kEffectLoudness = 0.2f;  // short-term RMS, see Synth::Loudness
    static constexpr float kLoopLoudness = kEffectLoudness * 0.5f;
    static constexpr float kMusicLoudness = kEffectLoudness * 0.6f;
    static constexpr float kMaxPeak = 0.7f;

    // Cutter
    ClipRef rotor;  // loops
    ClipRef tick;   // loops
    ClipRef trailDestroyed;
    ClipRef playerCollision;
    ClipRef explosion;
    ClipRef levelComplete;
    ClipRef gameOver;
    std::vector<ClipRef> fireworks;
    // Enemies
    ClipRef ballHit;
    ClipRef wallHit;
    ClipRef burst;
    ClipRef groundBreak;
    ClipRef harvesterHit;
    // Pickups
    ClipRef pickupSpawn;
    ClipRef pickupSpeed;
    ClipRef pickupSlow;
    ClipRef pickupTime;
    ClipRef pickupLife;
    ClipRef pickupScore;
    ClipRef pickupRandom;
    ClipRef pickupShimmer;
    ClipRef playerSlow;
    // Board and panels
    ClipRef groundFill;
    ClipRef star;
    // Interface: a button pressed, a switch switched, a panel opening
    ClipRef uiPress;
    ClipRef uiSwitch;
    ClipRef uiPanel;
    // Music, each one loop
    ClipRef musicMeadow;
    ClipRef musicDesert;
    ClipRef musicWinter;
    ClipRef musicMenu;

    explicit SoundBank(int sampleRate = AudioClip{}.sampleRate);

    // The bank of the running game, made on first use.
    static const SoundBank& Shared();

    // The board theme's track for a board scene, the menu's for any other.
    ClipRef MusicForScene(const std::string& sceneName) const;
    // The game's effects, without the interface's.
    std::vector<ClipRef> Effects() const;
    std::vector<ClipRef> Interface() const;
    std::vector<ClipRef> Loops() const;
    std::vector<ClipRef> Music() const;

private:
    int sampleRate;

    ClipRef Effect(std::string name, std::vector<float> samples) const;
    ClipRef Make(std::string name, std::vector<float> samples, float loudness) const;
};
