#include "scenes/ThemeMaterials.h"

#include <array>
#include <memory>

namespace {
struct Palette {
    std::array<Color, 3> up;
    std::array<Color, 3> gaps;
    std::array<Color, 2> down;
};

const Palette kMeadow{{{{0.36f, 0.62f, 0.28f}, {0.30f, 0.56f, 0.32f}, {0.44f, 0.66f, 0.26f}}},
                      {{{0.45f, 0.33f, 0.22f}, {0.40f, 0.30f, 0.24f}, {0.50f, 0.38f, 0.24f}}},
                      {{{0.18f, 0.30f, 0.45f}, {0.16f, 0.26f, 0.40f}}}};
const Palette kDesert{{{{0.86f, 0.74f, 0.48f}, {0.80f, 0.66f, 0.42f}, {0.90f, 0.78f, 0.56f}}},
                      {{{0.62f, 0.42f, 0.26f}, {0.56f, 0.38f, 0.24f}, {0.66f, 0.46f, 0.30f}}},
                      {{{0.35f, 0.22f, 0.16f}, {0.30f, 0.20f, 0.15f}}}};
const Palette kWinter{{{{0.80f, 0.84f, 0.88f}, {0.76f, 0.81f, 0.87f}, {0.83f, 0.85f, 0.89f}}},
                      {{{0.52f, 0.68f, 0.84f}, {0.46f, 0.62f, 0.80f}, {0.58f, 0.72f, 0.88f}}},
                      {{{0.12f, 0.20f, 0.34f}, {0.10f, 0.16f, 0.30f}}}};

template <size_t N>
std::vector<MaterialRef> MakeSet(const std::string& prefix, const std::array<Color, N>& colours) {
    std::vector<MaterialRef> set;
    for (size_t i = 0; i < N; ++i) {
        set.push_back(std::make_shared<const Material>(Material{prefix + std::to_string(i), colours[i]}));
    }
    return set;
}

const Palette& PaletteFor(const std::string& sceneName) {
    if (sceneName.starts_with("MainGameDessert")) {
        return kDesert;
    }
    if (sceneName.starts_with("MainGameWinter")) {
        return kWinter;
    }
    return kMeadow;
}
}  // namespace

ThemeMaterials ThemeMaterials::ForScene(const std::string& sceneName) {
    const Palette& p = PaletteFor(sceneName);
    return {MakeSet("Up", p.up), MakeSet("Gaps", p.gaps), MakeSet("Down", p.down)};
}
