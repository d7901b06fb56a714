/*
 * Turns the three colour arrays of a scene's board theme into material sets, naming each material
 * by its set's prefix and its index, so the second ground colour becomes "Up1".
 */
#include "scenes/ThemeMaterials.h"

#include <array>
#include <memory>

#include "kinds/ThemeKinds.h"

namespace {
// `N` comes from the theme's array, so each set is exactly as long as its colours.
template <size_t N>
std::vector<MaterialRef> MakeSet(const std::string& prefix, const std::array<Color, N>& colours) {
    std::vector<MaterialRef> set;
    for (size_t i = 0; i < N; ++i) {
        set.push_back(std::make_shared<const Material>(Material{prefix + std::to_string(i), colours[i]}));
    }
    return set;
}
}  // namespace

ThemeMaterials ThemeMaterials::ForScene(const std::string& sceneName) {
    const BoardTheme& theme = ThemeKinds::ForScene(sceneName);
    return {MakeSet("Up", theme.ground), MakeSet("Gaps", theme.gaps), MakeSet("Down", theme.floor)};
}
