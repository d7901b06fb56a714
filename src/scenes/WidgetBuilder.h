#pragma once

#include <span>
#include <string>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ObjectRef.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/Widget.h"
#include "scenes/UiPalette.h"

class GameObject;
class Scene;

// The small widget builders every screen lays out with: images, labels and buttons, each on an object
// of its own under `parent` (none for a top-level object), its rect in the box of its container.
class WidgetBuilder {
public:
    static constexpr float kUnit = 8;  // the spacing grid
    static constexpr float kButtonTextSize = 28;

    static UiRect Centred(float x, float y, float w, float h) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}};
    }
    // A band `h` high centred at `y` across the container's box, less `lessX` reference pixels.
    static UiRect Across(float y, float lessX, float h) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, y}, {-lessX, h}, {1, 0}};
    }
    // The whole of the container's box (the window at the top), less these reference pixels.
    static UiRect Fill(float lessX = 0, float lessY = 0) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-lessX, -lessY}, {1, 1}};
    }

    template <class W>
    static W& Add(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect, int layer);
    static Image& AddImage(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                           const char* sprite, const Color& color, int layer);
    // A tile's row of dim star slots, their centres 2.6 units apart from the first's at (x, y), named
    // NAME "Star1" on.
    static void AddStarRow(Scene& scene, GameObject& tile, const std::string& name, float x, float y,
                           float size, int layer, std::span<Ref<Image>> stars);
    // A label; with a key it follows the language, `text` being its English.
    static Text& AddLabel(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                          const std::string& text, float size, int layer, const std::string& key = {},
                          const Color& color = UiPalette::kText);
    // The rounded plate every panel and screen stands on, with the palette's rim ("<name>Rim") over it.
    static Image& AddPlate(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                           int layer, const Color& color = UiPalette::kPlate);
    // Makes the image pressable where it is drawn.
    static Button& AddPress(Image& face);
    // An unseen, unusable button that takes the presses meant for whatever lies under `rect`.
    static Button& AddPressCatcher(Scene& scene, GameObject* parent, const std::string& name,
                                   const UiRect& rect, int layer);
    // A pill button with a localised caption, kept `padding` narrower than the pill; the renderer draws
    // its face. The caption and an icon button's icon are laid out in their button.
    static Button& AddTextButton(Scene& scene, GameObject* parent, const std::string& name,
                                 const UiRect& rect, const std::string& caption, const std::string& key,
                                 int layer, float size = kButtonTextSize, float padding = 0);
    // A round button with an icon on its face.
    static Button& AddIconButton(Scene& scene, GameObject* parent, const std::string& name,
                                 const UiRect& rect, const char* icon, int layer);
    // An icon that switches on and off when pressed.
    static Toggle& AddIconToggle(Scene& scene, GameObject* parent, const std::string& name,
                                 const UiRect& rect, const char* icon, int layer);
};
