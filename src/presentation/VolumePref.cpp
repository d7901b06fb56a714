/*
 * Clamps on both read and write, so a stored 150 reads as 1.
 */
#include "presentation/VolumePref.h"

#include <algorithm>
#include <cmath>

#include "platform/Prefs.h"

float VolumePref::Read(const Prefs& prefs, const char* key) {
    return static_cast<float>(std::clamp(prefs.GetInt(key, kFull), 0, kFull)) / kFull;
}

void VolumePref::Write(Prefs& prefs, const char* key, float volume) {
    // Rounds to the nearest percent: 0.456 is stored as 46 and reads back as 0.46.
    prefs.SetInt(key, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * kFull)));
}
