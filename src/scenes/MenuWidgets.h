#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Widget.h"

class GameObject;
class Scene;

// The small widget builders of the menu screens: plates, labels and buttons on the spacing grid.
class MenuWidgets {
public:
    static constexpr float kUnit = 8;
    static constexpr Color kText{0.98f, 0.98f, 0.96f, 1};
    static constexpr Color kCaption{0.72f, 0.80f, 0.92f, 1};
    static constexpr Color kGold{0.98f, 0.80f, 0.24f, 1};
    static constexpr Color kPlate{0.05f, 0.08f, 0.15f, 0.94f};
    static constexpr Color kTile{0.16f, 0.24f, 0.38f, 1};
    static constexpr Color kIconFace{0.0f, 0.45f, 0.70f, 1};

    static UiRect Centred(float x, float y, float w, float h) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, y}, {w, h}};
    }

    template <class W>
    static W& Add(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect, int layer);
    static Image& AddImage(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                           const char* sprite, const Color& color, int layer);
    // A label; with a key it follows the language, `text` being its English.
    static Text& AddLabel(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                          const std::string& text, float size, int layer, const std::string& key = {});
    // A pill button with a localised caption; the renderer draws its face.
    static Button& AddTextButton(Scene& scene, GameObject* parent, const std::string& name,
                                 const UiRect& rect, const std::string& caption, const std::string& key,
                                 int layer);
    // A round button with an icon on its face.
    static Button& AddIconButton(Scene& scene, GameObject* parent, const std::string& name,
                                 const UiRect& rect, const char* icon, int layer);
};
