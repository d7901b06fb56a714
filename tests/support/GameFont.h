#pragma once

#include "backend/gl/FontFace.h"
#include "backend/gl/TextAtlas.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

// The game's own font at the pixel sizes a suite measures text in, loaded once per suite.
class GameFont {
public:
    static void Load() {
        face = std::make_unique<FontFace>();
        std::string error;
        ASSERT_TRUE(face->Load(FontFace::DefaultPath(), error)) << error;
    }
    static void Unload() {
        atlases.clear();
        face.reset();
    }
    static TextAtlas& Atlas(int px) {
        auto& atlas = atlases[px];
        if (!atlas) {
            atlas = std::make_unique<TextAtlas>(*face, px);
        }
        return *atlas;
    }

private:
    static inline std::unique_ptr<FontFace> face;
    static inline std::map<int, std::unique_ptr<TextAtlas>> atlases;
};
