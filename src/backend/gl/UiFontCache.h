#pragma once

#include "backend/gl/FontFace.h"
#include "backend/gl/TextAtlas.h"

#include <map>
#include <memory>
#include <string>

// One font at every pixel size the UI currently draws, each as an atlas with its GL texture. A size
// nobody drew for a while (the window was resized, a panel closed) is dropped.
class UiFontCache {
public:
    UiFontCache() = default;
    ~UiFontCache();
    UiFontCache(const UiFontCache&) = delete;
    UiFontCache& operator=(const UiFontCache&) = delete;

    bool Load(const std::string& fontPath, std::string& error) { return face.Load(fontPath, error); }
    // The atlas of that size, made on first use.
    TextAtlas& Atlas(int pixelSize);
    // Counts the glyphs added to the size's atlas; the size must have been used.
    int Revision(int pixelSize) const { return sizes.at(pixelSize).atlas->Revision(); }
    // Binds the size's texture, uploading the atlas first if glyphs were added since.
    void Bind(int pixelSize);
    // Ends a frame: sizes unused for kKeepFrames frames are released.
    void EndFrame();

private:
    static constexpr long kKeepFrames = 300;

    struct Entry {
        std::unique_ptr<TextAtlas> atlas;
        unsigned texture = 0;
        int uploadedRevision = -1;
        long lastUsed = 0;
    };

    static void Upload(Entry& entry);
    static void Release(Entry& entry);

    FontFace face;
    std::map<int, Entry> sizes;
    long frame = 0;
};
