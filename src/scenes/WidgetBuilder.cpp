/*
 * Makes the widgets the screens are put together from, each on a new object under the given
 * parent. `Add` is the base: it creates the object, attaches the component and sets its rect and
 * layer, and the other helpers add looks, captions or a press on top. Composite widgets derive the
 * names of their inner objects from the given name and draw their content one layer above the
 * face. The returned reference is to the main widget, so callers reach the inner ones by name or
 * not at all.
 */
#include "scenes/WidgetBuilder.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

// Works for a component that has a `rect` and a `layer`.
template <class W>
W& WidgetBuilder::Add(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                      int layer) {
    GameObject& o = scene.CreateObject(name);
    o.SetParent(parent);
    W& widget = o.AddComponent<W>();
    widget.rect = rect;
    widget.layer = layer;
    return widget;
}

// The template's body is only in this file, so other files can link just the types listed here;
// another widget type needs a line of its own.
template Image& WidgetBuilder::Add<Image>(Scene&, GameObject*, const std::string&, const UiRect&, int);
template Text& WidgetBuilder::Add<Text>(Scene&, GameObject*, const std::string&, const UiRect&, int);
template Button& WidgetBuilder::Add<Button>(Scene&, GameObject*, const std::string&, const UiRect&, int);
template Toggle& WidgetBuilder::Add<Toggle>(Scene&, GameObject*, const std::string&, const UiRect&, int);
template Slider& WidgetBuilder::Add<Slider>(Scene&, GameObject*, const std::string&, const UiRect&, int);

Image& WidgetBuilder::AddImage(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                               const char* sprite, const Color& color, int layer) {
    Image& image = Add<Image>(scene, parent, name, rect, layer);
    image.sprite = sprite;
    image.color = color;
    return image;
}

// The span's length decides how many stars are made, and each slot is set to its image. Centres
// are 2.6 units apart: from x = 0.6 units they fall at 0.6, 3.2 and 5.8, and a size of 2.3 leaves
// gaps of 0.3. All start in the colour of a star not won.
void WidgetBuilder::AddStarRow(Scene& scene, GameObject& tile, const std::string& name, float x, float y,
                               float size, int layer, std::span<Ref<Image>> stars) {
    for (size_t s = 0; s < stars.size(); ++s) {
        const float sx = x + 2.6f * kUnit * static_cast<float>(s);
        stars[s] = &AddImage(scene, &tile, name + "Star" + std::to_string(s + 1), Centred(sx, y, size, size),
                             "star", UiPalette::kStarSlot, layer);
    }
}

Image& WidgetBuilder::AddPlate(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                               int layer, const Color& color) {
    Image& plate = AddImage(scene, parent, name, rect, "panel", color, layer);
    // The rim is a sibling with the same rect and layer, not a child, so moving or hiding the
    // returned plate alone leaves it behind.
    AddImage(scene, parent, name + "Rim", rect, "panelFrame", UiPalette::kRim, layer);
    return plate;
}

Text& WidgetBuilder::AddLabel(Scene& scene, GameObject* parent, const std::string& name, const UiRect& rect,
                              const std::string& text, float size, int layer, const std::string& key,
                              const Color& color) {
    Text& label = Add<Text>(scene, parent, name, rect, layer);
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.localizationKey = key;
    return label;
}

// The button goes on the image's own object, so both are switched together. Rect and layer are
// copied once: a later change to the face has to be made on the button too.
Button& WidgetBuilder::AddPress(Image& face) {
    Button& button = face.Object().AddComponent<Button>();
    button.rect = face.rect;
    button.layer = face.layer;
    return button;
}

Button& WidgetBuilder::AddPressCatcher(Scene& scene, GameObject* parent, const std::string& name,
                                       const UiRect& rect, int layer) {
    // An image of its own under the button: an unusable button shows its face greyed and faint.
    Button& catcher = AddPress(AddImage(scene, parent, name, rect, "", UiPalette::kClear, layer));
    catcher.interactable = false;
    return catcher;
}

Button& WidgetBuilder::AddTextButton(Scene& scene, GameObject* parent, const std::string& name,
                                     const UiRect& rect, const std::string& caption, const std::string& key,
                                     int layer, float size, float padding) {
    Button& button = Add<Button>(scene, parent, name, rect, layer);
    // The label hangs from the button and fills it less the padding. `ShareButton` finds it by the
    // "Label" suffix.
    AddLabel(scene, &button.Object(), name + "Label", Fill(padding), caption, size, layer + 1, key);
    return button;
}

Button& WidgetBuilder::AddIconButton(Scene& scene, GameObject* parent, const std::string& name,
                                     const UiRect& rect, const char* icon, int layer) {
    Image& face = AddImage(scene, parent, name, rect, "circle", UiPalette::kBlue, layer);
    Button& button = AddPress(face);
    // Centred with no fixed size, only a share of the face: on a face 100 wide the icon is 55
    // wide, and it scales with the button.
    const UiRect inner{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.55f, 0.55f}};
    AddImage(scene, &face.Object(), name + "Icon", inner, icon, UiPalette::kText, layer + 1);
    return button;
}

Toggle& WidgetBuilder::AddIconToggle(Scene& scene, GameObject* parent, const std::string& name,
                                     const UiRect& rect, const char* icon, int layer) {
    // The icon itself is the face here, with no circle behind it, and the toggle shares its
    // object.
    Image& face = AddImage(scene, parent, name, rect, icon, UiPalette::kText, layer);
    Toggle& toggle = face.Object().AddComponent<Toggle>();
    toggle.rect = rect;
    toggle.layer = layer;
    return toggle;
}
