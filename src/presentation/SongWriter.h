#pragma once

#include "presentation/Synth.h"

#include <array>
#include <string>
#include <vector>

// The game's music: short looping songs written as step patterns over a scale, rendered by the synthesiser.
class SongWriter {
public:
    enum class Lead {
        Flute,  // sustained, with vibrato
        Pluck,  // a quick decay, like a plucked string
        Bell,   // a long decay with a soft inharmonic partial
    };

    // Every pattern runs in eighth notes, eight to a bar.
    struct Song {
        std::string name;
        float bpm = 100;
        int root = 60;               // MIDI tonic: the chords sound here, the bass an octave under
        std::array<int, 7> scale{};  // semitones of the seven degrees above the tonic
        std::string chords;          // one degree per bar, '1'..'7': the triad built on it from the scale
        std::string melody;          // over the chords: '1'..'9' degree an octave up, '-' holds, '.' rests
        std::string bass;            // per bar: 'x' chord root, 'o' its fifth, '-' holds, '.' rests
        std::string arp;             // per bar: '0'..'2' chord tone, '3' root an octave up, '.' rests
        std::string drums;           // per bar: 'k' soft kick, 'h' shaker, '.' nothing
        Lead lead = Lead::Flute;
    };

    static const Song& Meadow();
    static const Song& Desert();
    static const Song& Winter();
    static const Song& Menu();

    static int Bars(const Song& song) { return static_cast<int>(song.chords.size()); }
    static float LoopSeconds(const Song& song) { return static_cast<float>(Bars(song) * 4 * 60) / song.bpm; }
    // One seamless loop of the song, not yet normalised.
    static std::vector<float> Render(const Song& song, int sampleRate);

private:
    struct Context;

    static void AddPad(const Context& c, Synth& synth);
    static void AddBass(const Context& c, Synth& synth);
    static void AddArp(const Context& c, Synth& synth);
    static void AddMelody(const Context& c, Synth& synth);
    static void AddDrums(const Context& c, Synth& synth);
    static void AddLeadNote(const Song& song, Synth& synth, float start, float length, float freq);
};
