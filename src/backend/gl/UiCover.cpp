#include "backend/gl/UiCover.h"

#include <algorithm>

#include "backend/gl/UiSprites.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Toggle.h"
#include "platform/UiLayout.h"

std::optional<size_t> UiCover::Topmost(const std::vector<const Widget*>& widgets, const Vec2& window) {
    for (size_t i = widgets.size(); i-- > 0;) {
        const auto* image = dynamic_cast<const Image*>(widgets[i]);
        if (image && Covers(*image, window)) {
            return i;
        }
    }
    return std::nullopt;
}

bool UiCover::Covers(const Image& image, const Vec2& window) {
    const GameObject& object = image.Object();
    // A control's face changes with the pointer; a picture may have see-through texels.
    if (!image.enabled || image.pixels || image.color.a != 1 || image.fillAmount < 1 ||
        object.GetComponent<Button>() || object.GetComponent<Toggle>()) {
        return false;
    }
    const SpriteLook look = UiSprites::Find(image.sprite);
    if (look.shape != UiShape::Box || look.softness != 0) {
        return false;
    }
    const ScreenRect rect = UiLayout::Place(image, window);
    const float half = std::min(rect.size.x, rect.size.y) / 2;
    const float radius = look.radius == UiSprites::kPill ? half : look.radius * UiLayout::Scale(window);
    // A rounded box is opaque half a pixel inside its edge (where the pixels' centres lie) and, at its
    // corners, beyond a 0.3 of its radius (the largest rect inside a quarter circle leaves that much).
    const float margin = 0.3f * std::clamp(radius, 0.0f, half);
    return rect.min.x + margin <= 0 && rect.min.y + margin <= 0 &&
           rect.min.x + rect.size.x - margin >= window.x && rect.min.y + rect.size.y - margin >= window.y;
}
