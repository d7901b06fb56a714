/*
 * Builds each menu widget as a named scene object with a parent, a rectangle and a layer. The
 * template Add does this common part; the image and label builders then fill in the looks, and the
 * two button builders put a label or an icon on a child object one layer above the button. The
 * returned references let a caller set further fields.
 */
#include "scenes/MenuWidgets.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

template <class W>
W& MenuWidgets::Add(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                    int layer) {
    GameObject& o = scene.CreateObject(name);
    o.SetParent(parent);
    W& widget = o.AddComponent<W>();
    widget.rect = rect;
    widget.layer = layer;
    return widget;
}

// The template's body is in this file, so other files can link just the types instantiated here; a
// new widget type needs its own line.
template Image& MenuWidgets::Add<Image>(Scene&, GameObject*, const std::string&, const UiRect&, int);
template Text& MenuWidgets::Add<Text>(Scene&, GameObject*, const std::string&, const UiRect&, int);
template Button& MenuWidgets::Add<Button>(Scene&, GameObject*, const std::string&, const UiRect&, int);

Image& MenuWidgets::AddImage(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                             const char* sprite, const Color& color, int layer) {
    Image& image = Add<Image>(scene, parent, name, rect, layer);
    image.sprite = sprite;
    image.color = color;
    return image;
}

Text& MenuWidgets::AddLabel(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                            const std::string& text, float size, int layer, const std::string& key) {
    Text& label = Add<Text>(scene, parent, name, rect, layer);
    label.text = text;
    label.fontSize = size;
    label.color = kText;
    label.localizationKey = key;
    return label;
}

Button& MenuWidgets::AddTextButton(Scene& scene, GameObject* parent, const std::string& name,
                                   const UiRect& rect, const std::string& caption, const std::string& key,
                                   int layer) {
    Button& button = Add<Button>(scene, parent, name, rect, layer);
    AddLabel(scene, &button.Object(), name + "Label", rect, caption, 28, layer + 1, key);
    return button;
}

Button& MenuWidgets::AddIconButton(Scene& scene, GameObject* parent, const std::string& name,
                                   const UiRect& rect, const char* icon, int layer) {
    Image& face = AddImage(scene, parent, name, rect, "circle", kIconFace, layer);
    // The button joins the face's object instead of going through Add, so its rect and layer are
    // set by hand to match the image's.
    Button& button = face.Object().AddComponent<Button>();
    button.rect = rect;
    button.layer = layer;
    UiRect inner = rect;
    // Only the size shrinks: an 80 by 80 button gets a 44 by 44 icon.
    inner.size = rect.size * 0.55f;
    AddImage(scene, &face.Object(), name + "Icon", inner, icon, kText, layer + 1);
    return button;
}
