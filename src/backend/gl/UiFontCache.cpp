/*
 * Makes atlases and textures on demand and drops the stale ones. Atlas creates or refreshes a
 * size's entry, Bind gives it a texture and uploads when the revisions differ, and EndFrame
 * releases old entries and counts the frame.
 */
#include "backend/gl/UiFontCache.h"

#include "backend/gl/GlHeaders.h"

UiFontCache::~UiFontCache() {
    for (auto& [size, entry] : sizes) {
        Release(entry);
    }
}

TextAtlas& UiFontCache::Atlas(int pixelSize) {
    Entry& entry = sizes[pixelSize];
    if (!entry.atlas) {
        entry.atlas = std::make_unique<TextAtlas>(face, pixelSize);
    }
    entry.lastUsed = frame;
    return *entry.atlas;
}

void UiFontCache::Bind(int pixelSize) {
    // Throws std::out_of_range for a size that Atlas has not made, or that EndFrame has dropped
    // since.
    Entry& entry = sizes.at(pixelSize);
    if (!entry.texture) {
        glGenTextures(1, &entry.texture);
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    if (entry.uploadedRevision != entry.atlas->Revision()) {
        Upload(entry);
    }
}

void UiFontCache::Upload(Entry& entry) {
    const TextAtlas& atlas = *entry.atlas;
    // Rows of two-byte texels need not be multiples of four bytes: a width of 3 gives 6, which the
    // default alignment would read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, atlas.Width(), atlas.Height(), 0, GL_RG, GL_UNSIGNED_BYTE,
                 atlas.Pixels().data());
    entry.uploadedRevision = atlas.Revision();
}

void UiFontCache::EndFrame() {
    for (auto it = sizes.begin(); it != sizes.end();) {
        // A size last used in frame 10 goes at the end of frame 311, when the difference first
        // exceeds 300.
        if (frame - it->second.lastUsed > kKeepFrames) {
            Release(it->second);
            it = sizes.erase(it);
        } else {
            ++it;
        }
    }
    ++frame;
}

void UiFontCache::Release(Entry& entry) {
    if (entry.texture) {
        glDeleteTextures(1, &entry.texture);
        entry.texture = 0;
    }
}
