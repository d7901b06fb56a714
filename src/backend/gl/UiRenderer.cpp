/*
 * Turns a scene's widgets into one list of vertices, split into runs that share a program, texture
 * and blending, and draws ranges of it. After Init, Prepare builds the list and compares it with
 * the one before; Coverage and AppendKey then describe a range, and Draw sends it to GL. The Draw
 * methods for the widgets only append, through Use and Quad, to the shared vertices and runs.
 * Prepare needs the GL context as well, since it uploads pictures and deletes stale textures.
 */
#include "backend/gl/UiRenderer.h"

#include "backend/gl/GlHeaders.h"
#include "backend/gl/TextLayout.h"
#include "backend/gl/UiCover.h"
#include "backend/gl/UiDrawList.h"
#include "backend/gl/UiShaders.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Toggle.h"
#include "platform/UiBox.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

namespace {
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kButton{0.0f, 0.45f, 0.70f, 1};    // the palette's blue
constexpr Color kSwitchOn{0.0f, 0.62f, 0.45f, 1};  // bluish green
constexpr Color kSwitchOff{0.36f, 0.39f, 0.45f, 1};
constexpr Color kFocusRing{0.94f, 0.89f, 0.26f, 1};  // the palette's yellow
constexpr Color kDropShadow{0.0f, 0.02f, 0.06f, 0.35f};
constexpr Color kFieldPlate{0.05f, 0.07f, 0.12f, 0.8f};
constexpr Color kFieldFrame{1, 1, 1, 0.3f};
constexpr Color kDarkHalo{0.02f, 0.04f, 0.1f, 0.85f};  // behind light text
constexpr Color kLightHalo{1, 1, 1, 0.45f};            // behind dark text
constexpr float kInputFontSize = 28;

// A picture made in code, straight alpha, tinted by the image's colour.
constexpr const char* kPictureFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vA;
in vec4 vB;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
    vec4 c = texture(uPicture, vUv) * vColor;
    fragColor = vec4(c.rgb * c.a, c.a);
}
)";
// Limits for the size glyphs are made at, however small or large the window's scale; a label that
// works out at 3 pixels is laid out and drawn at 6.
constexpr int kMinFontPixels = 6;
constexpr int kMaxFontPixels = 256;

// The alpha stays that of a, so mixing with white does not make a see-through colour more solid.
Color Mix(const Color& a, const Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), a.a};
}

// The weights add up to 1, so white gives 1 and a grey gives its own level.
float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A negative amount grows the rect: by -4, a width of 100 becomes 108. The focus ring relies on
// this.
ScreenRect Inset(const ScreenRect& r, float by) {
    return {{r.min.x + by, r.min.y + by}, {r.size.x - 2 * by, r.size.y - 2 * by}};
}

ScreenRect Shifted(const ScreenRect& r, const Vec2& by) { return {r.min + by, r.size}; }

// The offset counts from the start of the buffer bound to GL_ARRAY_BUFFER at the time of the call,
// so the buffer has to be bound first.
void Attribute(GLuint index, int floats, size_t offset, GLsizei stride) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, floats, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}
}  // namespace

UiRenderer::UiRenderer(std::string path) : fontPath(std::move(path)) {}

UiRenderer::~UiRenderer() {
    // The GL context has to be current still. The vertex array and buffer stay 0 when Init failed
    // or never ran, hence the tests below.
    for (const auto& [key, entry] : pictureTextures) {
        glDeleteTextures(1, &entry.texture);
    }
    if (vbo) {
        glDeleteBuffers(1, &vbo);
    }
    if (vao) {
        glDeleteVertexArrays(1, &vao);
    }
}

bool UiRenderer::Init(const std::string& versionLine, std::string& error) {
    if (!fonts.Load(fontPath.empty() ? FontFace::DefaultPath() : fontPath, error)) {
        return false;
    }
    // One fragment source is built three times, whole and with either define put ahead of it;
    // BatchFor picks among the three for each shape.
    const std::string platesOnly = std::string("#define PLATES_ONLY\n") + UiShaders::kShapeFragment;
    const std::string boxesOnly = std::string("#define BOX_ONLY\n") + UiShaders::kShapeFragment;
    if (!shapes.Build(versionLine, UiShaders::kVertex, UiShaders::kShapeFragment, error) ||
        !boxes.Build(versionLine, UiShaders::kVertex, boxesOnly, error) ||
        !plates.Build(versionLine, UiShaders::kVertex, platesOnly, error) ||
        !text.Build(versionLine, UiShaders::kVertex, UiShaders::kTextFragment, error) ||
        !pictures.Build(versionLine, UiShaders::kVertex, kPictureFragment, error)) {
        error = "UI shaders: " + error;
        return false;
    }
    // Made only once all programs are built, so a vao other than 0 marks a finished Init. Prepare
    // tests it.
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    constexpr GLsizei kStride = sizeof(Vertex);
    // The vertex array remembers the layout and the buffer behind each attribute, so Draw can
    // refill that same buffer without describing it again.
    Attribute(0, 2, offsetof(Vertex, x), kStride);
    Attribute(1, 2, offsetof(Vertex, u), kStride);
    Attribute(2, 4, offsetof(Vertex, color), kStride);
    Attribute(3, 4, offsetof(Vertex, a), kStride);
    Attribute(4, 4, offsetof(Vertex, b), kStride);
    glBindVertexArray(0);
    return true;
}

void UiRenderer::SetPointer(const Vec2& position, bool down) {
    // Only the change from up to down notes a press point; moving while held leaves it where the
    // press began.
    if (down && !pointerDown) {
        pressBegan = true;  // kept until the next Draw, so a press between two frames still counts
        pressPoint = position;
    }
    pointer = position;
    pointerDown = down;
}

void UiRenderer::Prepare(const Scene& scene, int widthPx, int heightPx) {
    // Swapping keeps the last lists for MatchesBefore and reuses the memory of the ones before
    // them. Window and upload count must be saved here too, before the steps below change them.
    verticesBefore.swap(vertices);
    runsBefore.swap(runs);
    windowBefore = window;
    uploadsBefore = pictureUploads;
    vertices.clear();
    runs.clear();
    cover.reset();
    growing.reset();
    stillVertices = 0;
    // The lists are already empty at this point, so a Draw after this return does nothing.
    if (!vao || widthPx <= 0 || heightPx <= 0) {
        return;
    }
    window = {static_cast<float>(widthPx), static_cast<float>(heightPx)};
    scale = UiLayout::Scale(window);
    // Comes before the widgets are drawn, because StateOf reads the hovered and pressed widgets
    // set here.
    UpdatePointer(scene);
    DrawWidgets(UiDrawList::Collect(scene));
    // Sizes laid out just now carry the current frame number, so they survive this and are still
    // there for Draw.
    fonts.EndFrame();
    // Comes after the widgets, so that TextureOf can first take over the texture of a dead entry
    // whose address a new buffer has received.
    DropDeadPictures();
    // Vertices from the growing box onward do not count as still, even where they equal the last
    // ones, so the result stops at its first vertex.
    stillVertices = growing ? std::min(MatchesBefore(), growing->first) : MatchesBefore();
}

void UiRenderer::DrawWidgets(const std::vector<const Widget*>& widgets) {
    // With ten widgets and the cover at place 4, widgets 0 to 3 are skipped, 4 is drawn unblended
    // and 5 to 9 are drawn over it.
    cover = shortcuts ? UiCover::Topmost(widgets, window) : std::nullopt;
    const size_t first = cover.value_or(0);
    const UiBox* open = nullptr;
    bool split = false;
    for (size_t i = first; i < widgets.size(); ++i) {
        const size_t begin = vertices.size();
        if (cover && i == first) {
            DrawUnblended(*widgets[i]);
        } else {
            DrawWidget(*widgets[i]);
        }
        TrackGrowth(*widgets[i], begin, open, split);
    }
    // Growth holds a single range of vertices. If the scaled widgets do not form one, none is
    // reported.
    if (split) {
        growing.reset();
    }
}

// Climbs from the widget's own object through its parents and returns the nearest box with a
// picture scale other than 1, or null.
const UiBox* UiRenderer::ScaledBoxOf(const Widget& widget) {
    for (const GameObject* o = &widget.Object(); o; o = o->transform.parent.Get()) {
        const auto* box = dynamic_cast<const UiBox*>(o->GetComponent<Widget>());
        if (box && box->pictureScale != 1) {
            return box;
        }
    }
    return nullptr;
}

// Extends the growing range while consecutive widgets belong to the same scaled box. `open` is the
// box whose range ends at the last vertex; a visible widget from elsewhere closes it. In the order
// A, A, other, the range is the two A's; in the order A, other, A, the second A finds a range
// already closed and sets split, as does a second scaled box.
void UiRenderer::TrackGrowth(const Widget& widget, size_t begin, const UiBox*& open, bool& split) {
    if (vertices.size() == begin) {
        return;  // draws nothing, so splits nothing
    }
    const UiBox* box = ScaledBoxOf(widget);
    if (box && box == open) {
        growing->end = vertices.size();
        return;
    }
    open = nullptr;
    if (!box) {
        return;
    }
    if (growing) {
        split = true;
        return;
    }
    // The pivot is a fraction of the rect: 0.5 in a rect from x 100 with a width of 200 gives the
    // point 200, about which the box grows.
    const ScreenRect rect = UiLayout::Place(*box, window);
    const Vec2 pivot = box->rect.pivot;
    growing = Growth{begin, vertices.size(), box->pictureScale,
                      {rect.min.x + pivot.x * rect.size.x, rect.min.y + pivot.y * rect.size.y}};
    open = box;
}

// Counts the leading vertices that would draw the same as last time.
size_t UiRenderer::MatchesBefore() const {
    // Vertices are in window pixels, so equal ones land elsewhere in another window. After an
    // upload, a texture may hold other texels under the same name.
    if (window.x != windowBefore.x || window.y != windowBefore.y || pictureUploads != uploadsBefore) {
        return 0;
    }
    const size_t common = std::min(vertices.size(), verticesBefore.size());
    size_t same = 0;
    // Comparing bytes treats 0 and -0 as different, which costs a match but cannot produce a false
    // one.
    while (same < common && std::memcmp(&vertices[same], &verticesBefore[same], sizeof(Vertex)) == 0) {
        ++same;
    }
    // A run drawn with another program, font or texture than before draws its vertices anew.
    for (size_t i = 0; i < runs.size() && runs[i].first < same; ++i) {
        const Run& run = runs[i];
        const bool alike = i < runsBefore.size() && runsBefore[i].batch == run.batch &&
                           runsBefore[i].font == run.font && runsBefore[i].texture == run.texture &&
                           runsBefore[i].blend == run.blend && runsBefore[i].first == run.first;
        if (!alike) {
            return run.first;
        }
    }
    // Six vertices make a quad, so 20 equal ones count as 18 and the quad that changed is drawn
    // whole.
    return same - same % kQuadVertices;  // whole quads
}

// Sums the area of the quads within the window and finds the box around them. Overlapping quads
// add to the area each time. `from` has to be the start of a quad, as the loop steps by whole
// quads.
UiRenderer::Footprint UiRenderer::Coverage(size_t end, size_t from) const {
    Footprint footprint;
    // The box starts inside out, so that the first visible quad sets all four sides; if there is
    // none, the test after the loop leaves the footprint at its defaults.
    float x0 = window.x;
    float y0 = window.y;
    float x1 = 0;
    float y1 = 0;
    const size_t last = std::min(end, vertices.size());
    for (size_t i = from; i + 2 < last; i += kQuadVertices) {  // Quad's order: low corner first, high third
        const float left = std::max(vertices[i].x, 0.0f);
        const float bottom = std::max(vertices[i].y, 0.0f);
        const float right = std::min(vertices[i + 2].x, window.x);
        const float top = std::min(vertices[i + 2].y, window.y);
        if (right <= left || top <= bottom) {
            continue;
        }
        footprint.drawn += static_cast<double>(right - left) * (top - bottom);
        x0 = std::min(x0, left);
        y0 = std::min(y0, bottom);
        x1 = std::max(x1, right);
        y1 = std::max(y1, top);
    }
    if (x1 > x0 && y1 > y0) {
        // Rounded outward to whole pixels: an extent from 10.3 to 20.2 starts at 10 and is 11
        // wide.
        footprint.x = static_cast<int>(std::floor(x0));
        footprint.y = static_cast<int>(std::floor(y0));
        footprint.width = static_cast<int>(std::ceil(x1)) - footprint.x;
        footprint.height = static_cast<int>(std::ceil(y1)) - footprint.y;
    }
    return footprint;
}

// Appends numbers that stand for what Draw would show for the range, leaving earlier contents of
// the key alone. Anything new that alters the picture without altering the vertices has to be
// added here, or two different pictures get equal keys.
void UiRenderer::AppendKey(std::vector<uint32_t>& key, size_t end, size_t from) const {
    static_assert(sizeof(Vertex) % sizeof(uint32_t) == 0 && std::is_trivially_copyable_v<Vertex>);
    const size_t last = std::min(end, vertices.size());
    const size_t start = std::min(from, last);
    key.push_back(static_cast<uint32_t>(window.x));  // whole pixels
    key.push_back(static_cast<uint32_t>(window.y));
    // Shifted by one, so that 0 means no cover and a cover at place 0 gives 1.
    key.push_back(cover ? static_cast<uint32_t>(*cover) + 1 : 0);
    key.push_back(pictureUploads);
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        if (run.first >= last) {
            break;
        }
        if (i + 1 < runs.size() && runs[i + 1].first <= start) {
            continue;  // ends before the vertices keyed
        }
        key.push_back(static_cast<uint32_t>(run.batch));
        key.push_back(static_cast<uint32_t>(run.font));
        // Text vertices hold only places in the atlas; the revision tells when the atlas behind
        // them has changed.
        key.push_back(run.batch == Batch::Text ? static_cast<uint32_t>(fonts.Revision(run.font)) : 0);
        key.push_back(run.texture);
        key.push_back(run.blend ? 1 : 0);
        key.push_back(static_cast<uint32_t>(run.first));
    }
    const size_t at = key.size();
    // The vertices go in as raw 32-bit words, which the assertion above makes possible: a whole
    // number of words each, and free to be copied as bytes.
    key.resize(at + (last - start) * sizeof(Vertex) / sizeof(uint32_t));
    std::memcpy(key.data() + at, vertices.data() + start, (last - start) * sizeof(Vertex));
}

void UiRenderer::Draw(size_t from, size_t to) {
    const size_t end = std::min(to, vertices.size());
    if (runs.empty() || from >= end) {
        return;
    }
    glViewport(0, 0, static_cast<GLsizei>(window.x), static_cast<GLsizei>(window.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // the shaders write premultiplied colour
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // The whole list is uploaded even for a part of it, because the runs and the range count from
    // its beginning.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    // A run ends where the next begins. With runs at 0, 60 and 90, drawing from 30 to 66 gives 30
    // to 60 and 60 to 66; the third comes out with its end before its beginning, and DrawRun skips
    // it.
    for (size_t i = 0; i < runs.size(); ++i) {
        const size_t runEnd = i + 1 < runs.size() ? runs[i + 1].first : vertices.size();
        DrawRun(runs[i], std::max(from, runs[i].first), std::min(end, runEnd));
    }
    // The last run may have turned blending off, so it is put back on for whatever is drawn next.
    glEnable(GL_BLEND);
    glBindVertexArray(0);
}

// A plate that covers the window takes the place of whatever was there.
void UiRenderer::DrawUnblended(const Widget& widget) {
    // Nothing changes in GL yet: Use copies this flag into the run, and DrawRun acts on it.
    blend = false;
    DrawWidget(widget);
    blend = true;
}

void UiRenderer::UpdatePointer(const Scene& scene) {
    hovered = UiLayout::PressableAt(scene, pointer, window);
    if (pressBegan) {
        // A press belongs to what it began on; a swipe from the board over a button is no press.
        pressTarget = UiLayout::PressableAt(scene, pressPoint, window);
        pressScene = &scene;
        pressBegan = false;
    }
    // The target lasts while the pointer is held and the scene stays the same. StateOf only
    // compares its address and does not look into it.
    if (!pointerDown || pressScene != &scene) {
        pressTarget = nullptr;
    }
}

// Disabled wins over the pointer. Sliding off a held button shows it Normal and sliding back shows
// it Pressed again, while a press begun elsewhere only gives Hover.
UiRenderer::State UiRenderer::StateOf(const Widget& widget) const {
    const auto* button = dynamic_cast<const Button*>(&widget);
    if (button && !button->interactable) {
        return State::Disabled;
    }
    if (&widget == hovered && &widget == pressTarget) {
        return State::Pressed;
    }
    return &widget == hovered ? State::Hover : State::Normal;
}

Color UiRenderer::Tint(const Color& color, State state) {
    switch (state) {
    case State::Normal: return color;
    case State::Hover: return Mix(color, kWhite, 0.18f);
    case State::Pressed: return {color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, color.a};
    case State::Disabled: {
        // Keeps about a third of the colour over its own grey. Pure red has a grey of 0.2126, so
        // its red falls to about 0.49, its green and blue rise to about 0.14, and the alpha drops
        // to 0.6.
        const float grey = Luminance(color);
        Color dimmed = Mix({grey, grey, grey, color.a}, color, 0.35f);
        dimmed.a *= 0.6f;
        return dimmed;
    }
    }
    return color;
}

// The first type that fits decides. A widget of no type named here adds no vertices, which
// TrackGrowth takes as drawing nothing.
void UiRenderer::DrawWidget(const Widget& widget) {
    if (const auto* image = dynamic_cast<const Image*>(&widget)) {
        DrawImage(*image);
    } else if (const auto* label = dynamic_cast<const Text*>(&widget)) {
        DrawText(*label);
    } else if (const auto* button = dynamic_cast<const Button*>(&widget)) {
        DrawButton(*button);
        DrawFocusRing(*button);
    } else if (const auto* toggle = dynamic_cast<const Toggle*>(&widget)) {
        DrawToggle(*toggle);
        DrawFocusRing(*toggle);
    } else if (const auto* slider = dynamic_cast<const Slider*>(&widget)) {
        DrawSlider(*slider);
        DrawFocusRing(*slider);
    } else if (const auto* field = dynamic_cast<const InputField*>(&widget)) {
        DrawInputField(*field);
    }
}

// An image on a button or toggle object is that control's face and shows its state.
void UiRenderer::DrawImage(const Image& image) {
    if (!image.enabled) {
        return;
    }
    Color color = image.color;
    bool strike = false;
    if (const auto* button = image.Object().GetComponent<Button>()) {
        color = Tint(color, StateOf(*button));
    }
    if (const auto* toggle = image.Object().GetComponent<Toggle>()) {
        color = Tint(color, StateOf(*toggle));
        strike = !toggle->IsOn();
    }
    // A picture takes the tint of its control, but neither the strike nor the fill amount.
    if (image.pixels) {
        DrawPicture(image.pixels, UiLayout::Place(image, window), color);
        return;
    }
    Shape(UiLayout::Place(image, window), UiSprites::Find(image.sprite), color,
          std::clamp(image.fillAmount, 0.0f, 1.0f), strike);
}

void UiRenderer::DrawPicture(const std::shared_ptr<const PixelBuffer>& picture, const ScreenRect& rect,
                             const Color& color) {
    // Looked up before the alpha is tested, so a picture that is still invisible is uploaded
    // already and does not wait for its first visible frame.
    const unsigned texture = TextureOf(picture);
    if (!texture || color.a <= 0) {
        return;
    }
    Use(Batch::Pixels, 0, texture);
    const Vec2 high = rect.min + rect.size;
    // Texture row 0 goes to the low edge of the rect, so the buffer's first row is the bottom one
    // on screen.
    Quad({rect.min.x, rect.min.y, 0, 0, color, {}, {}}, {high.x, high.y, 1, 1, color, {}, {}});
}

// Uploaded once per buffer; an empty or inconsistent buffer draws nothing.
unsigned UiRenderer::TextureOf(const std::shared_ptr<const PixelBuffer>& picture) {
    // Keyed by address, which a new buffer may inherit from a freed one; the expired source tells
    // them apart. Texels changed in place after the upload are not noticed, so a changed picture
    // needs a new buffer.
    auto it = pictureTextures.find(picture.get());
    if (it != pictureTextures.end() && !it->second.source.expired()) {
        return it->second.texture;
    }
    // Four bytes a texel, so 16 by 16 needs 1024. Negative sizes count as 0, and size_t keeps the
    // product from overflowing an int.
    const size_t bytes = static_cast<size_t>(std::max(picture->width, 0)) *
                         static_cast<size_t>(std::max(picture->height, 0)) * 4;
    if (bytes == 0 || picture->rgba.size() != bytes) {
        return 0;
    }
    // The name left by a dead buffer at this address is used again; overwriting the entry with a
    // new one would leak it.
    GLuint texture = it != pictureTextures.end() ? it->second.texture : 0;
    if (!texture) {
        glGenTextures(1, &texture);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture->rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);  // crisp cells on a small picture
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pictureTextures[picture.get()] = {picture, texture};
    // Tells MatchesBefore and AppendKey that texels changed although the vertices may not have.
    ++pictureUploads;
    return texture;
}

void UiRenderer::DropDeadPictures() {
    // The predicate runs once for each entry, so deleting the texture inside it happens once as
    // well.
    std::erase_if(pictureTextures, [](const auto& entry) {
        if (!entry.second.source.expired()) {
            return false;
        }
        glDeleteTextures(1, &entry.second.texture);
        return true;
    });
}

void UiRenderer::DrawText(const Text& label) {
    const UiPlacement placed = UiLayout::Resolve(label, window);
    DrawLabel(label.text, label.fontSize * placed.scale, label.color, label.align, placed.rect);
}

// A button without an image gets the standard raised pill.
void UiRenderer::DrawButton(const Button& button) {
    if (button.Object().GetComponent<Image>()) {
        return;
    }
    const ScreenRect rect = UiLayout::Place(button, window);
    const State state = StateOf(button);
    if (state != State::Disabled) {  // a disabled button lies flat
        Shape(Shifted(rect, {0, -3 * scale}), {UiShape::Box, UiSprites::kPill, 8, 0}, kDropShadow);
    }
    Shape(rect, {UiShape::Box, UiSprites::kPill, 0, 0}, Tint(kButton, state));
}

// The keyboard's choice wears a ring just outside its face, rounded like the face: a plate's frame
// round a tile, a pill round anything else.
void UiRenderer::DrawFocusRing(const Widget& control) {
    if (!control.focused) {
        return;
    }
    const ScreenRect face = UiLayout::Place(control, window);
    const Image* plate = control.Object().GetComponent<Image>();
    if (plate && plate->sprite == "panel") {
        Shape(Inset(face, -4 * scale), UiSprites::Find("panelFrame"), kFocusRing);
        return;
    }
    Shape(Inset(face, -5 * scale), {UiShape::Frame, UiSprites::kPill, 0, 3}, kFocusRing);
}

// A toggle without an image is a switch: a track with a knob at the right when on.
void UiRenderer::DrawToggle(const Toggle& toggle) {
    if (toggle.Object().GetComponent<Image>()) {
        return;
    }
    const ScreenRect rect = UiLayout::Place(toggle, window);
    Shape(rect, {UiShape::Box, UiSprites::kPill, 0, 0},
          Tint(toggle.IsOn() ? kSwitchOn : kSwitchOff, StateOf(toggle)));
    const float inset = 4 * scale;
    // At scale 1 a switch of 80 by 40 gets a knob of 32, which starts 4 from the left when off and
    // 44 when on, leaving 4 on the right.
    const float knob = rect.size.y - 2 * inset;
    const float x = toggle.IsOn() ? rect.min.x + rect.size.x - inset - knob : rect.min.x + inset;
    Shape({{x, rect.min.y + inset}, {knob, knob}}, {UiShape::Circle}, kWhite);
}

// A slider: a thin track, lit up to the level, and a knob as wide as the slider is high on the level.
void UiRenderer::DrawSlider(const Slider& slider) {
    const ScreenRect rect = UiLayout::Place(slider, window);
    const float knob = rect.size.y * 0.75f;  // as the switches' knobs, inside the control's thumb-sized box
    const float track = rect.size.y / 3;
    const ScreenRect groove{{rect.min.x, rect.min.y + (rect.size.y - track) / 2}, {rect.size.x, track}};
    const State state = StateOf(slider);
    Shape(groove, {UiShape::Box, UiSprites::kPill, 0, 0}, Tint(kSwitchOff, state));
    // The knob travels the width less its own, so it stays inside at both ends. On a slider of 200
    // by 40 the knob is 30 wide; at a value of 0.5 it starts at 85 and the lit track ends at 100,
    // under its centre.
    const float x = rect.min.x + slider.Value() * (rect.size.x - knob);
    Shape({groove.min, {x + knob / 2 - rect.min.x, track}}, {UiShape::Box, UiSprites::kPill, 0, 0},
          Tint(kSwitchOn, state));
    Shape({{x, rect.min.y + (rect.size.y - knob) / 2}, {knob, knob}}, {UiShape::Circle}, kWhite);
}

void UiRenderer::DrawInputField(const InputField& field) {
    const ScreenRect rect = UiLayout::Place(field, window);
    Shape(rect, UiSprites::Find("panel"), kFieldPlate);
    Shape(rect, UiSprites::Find("panelFrame"), kFieldFrame);
    DrawLabel(field.text, kInputFontSize * scale, kWhite, Text::Align::Left, Inset(rect, 12 * scale));
}

void UiRenderer::DrawLabel(const std::string& utf8, float pixelSize, const Color& color, Text::Align align,
                           const ScreenRect& box) {
    if (utf8.empty() || color.a <= 0) {
        return;
    }
    const int px = std::clamp(static_cast<int>(std::lround(pixelSize)), kMinFontPixels, kMaxFontPixels);
    TextAtlas& atlas = fonts.Atlas(px);
    // A box lower than two lines holds one, centred; descenders may reach out of it.
    const int lines = std::max(1, static_cast<int>(box.size.y / atlas.LineHeight()));
    const TextLayout layout = TextLayout::Build(atlas, utf8, box.size.x, align, lines);
    // Whole pixels for the block and for each glyph, so texels meet pixels one to one.
    const float top = std::round(box.min.y + box.size.y - (box.size.y - layout.Height()) / 2);
    const float left = std::round(box.min.x);
    Color halo = Luminance(color) > 0.45f ? kDarkHalo : kLightHalo;
    // The halo fades with its text: at half alpha the dark one goes from 0.85 to 0.425.
    halo.a *= color.a;
    Use(Batch::Text, px);
    for (const PlacedGlyph& placed : layout.Glyphs()) {
        const AtlasGlyph& g = *placed.glyph;
        // A glyph without width, such as a space, has nothing to draw; its advance is already in
        // the places of the others.
        if (g.width == 0) {
            continue;
        }
        const float x0 = std::round(left + placed.x + g.left);
        // The glyph's top is measured up from the baseline, and the rounding is done before it is
        // added.
        const float y1 = std::round(top + placed.y) + g.top;
        const float w = static_cast<float>(g.width);
        const float h = static_cast<float>(g.height);
        // Atlas places are in texels, not from 0 to 1, and count downward, so the low corner below
        // takes v + h.
        const float u = static_cast<float>(g.x);
        const float v = static_cast<float>(g.y);
        // The halo travels in the slot that holds shape data for other batches. Quad takes it from
        // the low corner, so the high one can leave it empty.
        Quad({x0, y1 - h, u, v + h, color, {halo.r, halo.g, halo.b, halo.a}, {}},
             {x0 + w, y1, u + w, v, color, {}, {}});
    }
}

// Appends one shape, its measures packed into the vertex so that different shapes can share a run:
// u and v hold the centre, a the kind, fill, radius and softness, b the half sizes, stroke and
// strike.
void UiRenderer::Shape(const ScreenRect& rect, const SpriteLook& look, const Color& color, float fill,
                       bool strike) {
    if (color.a <= 0 || fill <= 0) {
        return;
    }
    const float hw = rect.size.x / 2;
    const float hh = rect.size.y / 2;
    const float radius = look.radius == UiSprites::kPill ? hh : look.radius * scale;
    const float soft = look.softness * scale;
    // A rect from 100 to 300 with a softness of 8 at scale 1 grows by 9, so its quad runs from 91
    // to 309.
    const float grow = soft + 1;  // room for the antialiased or blurred edge
    const float cx = rect.min.x + hw;
    const float cy = rect.min.y + hh;
    const float stroke = look.stroke * scale;
    const Vertex low{cx - hw - grow,
                     cy - hh - grow,
                     cx,
                     cy,
                     color,
                     {static_cast<float>(look.shape), fill, radius, soft},
                     {hw, hh, stroke, strike ? 1.0f : 0.0f}};
    Vertex high = low;
    high.x = cx + hw + grow;
    high.y = cy + hh + grow;
    Use(BatchFor(look.shape, fill, strike));
    // The bands must be wide enough for the grown edge, the corner and the line: with a radius of
    // 20, a stroke of 3 and no softness at scale 1, that is 1 + 20 + 3 + 2 = 26.
    if (look.shape == UiShape::Frame && shortcuts) {
        // A frame is clear inside its line and its rounded corners: only the bands along its edges draw.
        Bands(low, high, grow + std::clamp(radius, 0.0f, std::min(hw, hh)) + stroke + 2);
    } else {
        Quad(low, high);
    }
}

void UiRenderer::Bands(const Vertex& low, const Vertex& high, float inset) {
    // Bands that would meet or overlap leave no clear middle to save, so the whole quad is drawn
    // instead.
    if (2 * inset >= high.x - low.x || 2 * inset >= high.y - low.y) {
        Quad(low, high);
        return;
    }
    auto part = [&](float x0, float y0, float x1, float y1) {
        Vertex a = low;
        Vertex b = high;
        a.x = x0;
        a.y = y0;
        b.x = x1;
        b.y = y1;
        Quad(a, b);
    };
    // The side bands run only between the other two, so no pixel is blended twice. A quad of 200
    // by 100 with an inset of 26 gives two bands of 200 by 26 and two of 26 by 48: 12896 pixels
    // instead of 20000.
    const float bottom = low.y + inset;
    const float top = high.y - inset;
    part(low.x, low.y, high.x, bottom);
    part(low.x, top, high.x, high.y);
    part(low.x, bottom, low.x + inset, top);
    part(high.x - inset, bottom, high.x, top);
}

// Picks the narrowest program that can draw the shape; a box partly filled, or drawn without
// shortcuts, goes to the plates.
UiRenderer::Batch UiRenderer::BatchFor(UiShape shape, float fill, bool strike) const {
    if (shape == UiShape::Box && fill >= 1 && !strike && shortcuts) {
        return Batch::Boxes;
    }
    // Relies on the order of UiShape: a kind added before Circle would go to the plates program.
    return shape <= UiShape::Circle && !strike ? Batch::Plates : Batch::Shapes;
}

// Two triangles from the low and high corners; the other attributes are the low corner's.
void UiRenderer::Quad(const Vertex& low, const Vertex& high) {
    Vertex lowHigh = low;  // low x, high y
    lowHigh.y = high.y;
    lowHigh.v = high.v;
    Vertex highLow = low;
    highLow.x = high.x;
    highLow.u = high.u;
    Vertex top = low;
    top.x = high.x;
    top.y = high.y;
    top.u = high.u;
    top.v = high.v;
    // Coverage reads the first and third vertex as the low and high corners, so this order has to
    // stay.
    vertices.insert(vertices.end(), {low, highLow, top, low, top, lowHigh});
}

// Has to come before the quads it is for, since a new run starts at the current end of the
// vertices. Neighbours with equal state share a run and so one draw call.
void UiRenderer::Use(Batch next, int fontSize, unsigned texture) {
    if (!runs.empty()) {
        const Run& last = runs.back();
        if (last.batch == next && last.font == fontSize && last.texture == texture && last.blend == blend) {
            return;
        }
    }
    runs.push_back({next, fontSize, texture, blend, vertices.size()});
}

const GlProgram& UiRenderer::ProgramOf(Batch next) const {
    switch (next) {
    case Batch::Text: return text;
    case Batch::Pixels: return pictures;
    case Batch::Plates: return plates;
    case Batch::Boxes: return boxes;
    case Batch::Shapes: break;
    }
    return shapes;
}

void UiRenderer::DrawRun(const Run& run, size_t begin, size_t end) {
    if (end <= begin) {
        return;
    }
    const GlProgram& program = ProgramOf(run.batch);
    program.Use();
    // Uniforms belong to a program, so each run sets them on the one it has just chosen.
    glUniform2f(program.Uniform("uViewport"), window.x, window.y);
    if (run.batch == Batch::Text) {
        glUniform1i(program.Uniform("uAtlas"), 0);
        glActiveTexture(GL_TEXTURE0);
        fonts.Bind(run.font);  // after the layouts, which may have added glyphs
    }
    if (run.batch == Batch::Pixels) {
        glUniform1i(program.Uniform("uPicture"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, run.texture);
    }
    if (run.blend) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(begin), static_cast<GLsizei>(end - begin));
}
