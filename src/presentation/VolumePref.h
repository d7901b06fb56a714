#pragma once

class Prefs;

// The music and effects volumes as the player keeps them: whole percent in the preferences (which hold
// integers), 0 to 1 in the game, full while unset.
class VolumePref {
public:
    static constexpr const char* kMusic = "MusicVolume";
    static constexpr const char* kEffects = "EffectsVolume";
    static constexpr int kFull = 100;

    static float Read(const Prefs& prefs, const char* key);
    static void Write(Prefs& prefs, const char* key, float volume);
};
