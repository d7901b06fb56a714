#pragma once

#include "backend/gl/GlProgram.h"
#include "backend/gl/UiFontCache.h"
#include "backend/gl/UiSprites.h"
#include "platform/Color.h"
#include "platform/Text.h"
#include "platform/UiLayout.h"
#include "platform/Vec.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Button;
class Image;
class InputField;
class Scene;
class Slider;
class Toggle;
class UiBox;
class Widget;
struct PixelBuffer;

// The 2D layer drawn over the 3D pass: every active widget of a scene, placed on the reference
// canvas by UiLayout, in layer order. Images draw their named sprites as shapes in the fragment
// shader; text comes from a glyph atlas made at the window's pixel size. It changes the blend,
// depth-test, cull, viewport, program, vertex array and texture state.
class UiRenderer {
public:
    // The font is read at Init; an empty path means FontFace::DefaultPath().
    explicit UiRenderer(std::string fontPath = {});
    ~UiRenderer();  // needs the GL context that Init ran on
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // `versionLine` is the host's GLSL version line, "#version 330 core" or "#version 300 es".
    bool Init(const std::string& versionLine, std::string& error);
    // The pointer in window pixels, y up (as touches are), and whether it is pressed; for the
    // hover and pressed looks of buttons and toggles.
    void SetPointer(const Vec2& position, bool down);
    // Lays out the scene's interface for a frame: every quad, its shader, texture and blend, without
    // drawing it yet.
    void Prepare(const Scene& scene, int widthPx, int heightPx);
    // True when an opaque plate covers the whole prepared frame, so the 3D scene under it need not be
    // drawn.
    bool HidesScene() const { return cover.has_value(); }
    // The window pixels that quads of the prepared frame cover, counted as often as they are drawn over
    // each other, and the whole pixels of the rectangle that holds them all.
    struct Footprint {
        double drawn = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        double Bounds() const { return static_cast<double>(width) * height; }
    };
    // Of the vertices [from, end).
    Footprint Coverage(size_t end, size_t from = 0) const;
    // How many vertices from the first are drawn as the frame before drew them, bit for bit: what lies
    // under the first change (a bar that fills, a number that counts).
    size_t StillVertices() const { return stillVertices; }
    size_t Vertices() const { return vertices.size(); }
    // Appends all the prepared frame's vertices [from, end) are drawn from, bit for bit, to `key`; not
    // how a box growing in among them is scaled.
    void AppendKey(std::vector<uint32_t>& key, size_t end = SIZE_MAX, size_t from = 0) const;
    // The vertices [first, end) of a box shown as one picture scaled about a point in window pixels (a
    // panel growing in), laid out and drawn at full size: they are drawn apart and the picture laid
    // over what lies under them. They are never among the still vertices.
    struct Growth {
        size_t first = 0;
        size_t end = 0;
        float scale = 1;
        Vec2 centre;
    };
    const std::optional<Growth>& Growing() const { return growing; }
    static constexpr size_t kQuadVertices = 6;
    // Draws the prepared frame's vertices [from, to) over what the bound framebuffer holds.
    void Draw(size_t from = 0, size_t to = SIZE_MAX);
    // Off, every layer is drawn in full and blended, hidden or not; the picture is the same.
    void SetShortcuts(bool on) { shortcuts = on; }

private:
    struct Vertex {
        float x, y, u, v;
        Color color;
        float a[4];
        float b[4];
    };
    enum class State { Normal, Hover, Pressed, Disabled };
    enum class Batch { Boxes, Plates, Shapes, Text, Pixels };
    // Consecutive quads drawn alike, from `first` up to the next run's.
    struct Run {
        Batch batch;
        int font;
        unsigned texture;
        bool blend;
        size_t first;
    };
    // A picture's texture lives while the picture does; a new buffer at a dead one's address is new.
    struct PictureTexture {
        std::weak_ptr<const PixelBuffer> source;
        unsigned texture = 0;
    };

    void UpdatePointer(const Scene& scene);
    void DrawWidgets(const std::vector<const Widget*>& widgets);
    // The box `widget` lies in, or is, that shows as a scaled picture; none when there is none.
    static const UiBox* ScaledBoxOf(const Widget& widget);
    // Takes `widget`, just drawn from vertex `begin` on, into the box growing in or closes it; a growth
    // that another widget would split is drawn at full size instead.
    void TrackGrowth(const Widget& widget, size_t begin, const UiBox*& open, bool& split);
    State StateOf(const Widget& widget) const;
    static Color Tint(const Color& color, State state);
    void DrawWidget(const Widget& widget);
    void DrawImage(const Image& image);
    void DrawPicture(const std::shared_ptr<const PixelBuffer>& picture, const ScreenRect& rect,
                     const Color& color);
    unsigned TextureOf(const std::shared_ptr<const PixelBuffer>& picture);
    void DropDeadPictures();
    void DrawText(const Text& text);
    void DrawButton(const Button& button);
    void DrawFocusRing(const Widget& control);
    void DrawToggle(const Toggle& toggle);
    void DrawSlider(const Slider& slider);
    void DrawInputField(const InputField& field);
    void DrawLabel(const std::string& utf8, float pixelSize, const Color& color, Text::Align align,
                   const ScreenRect& box);
    void Shape(const ScreenRect& rect, const SpriteLook& look, const Color& color, float fill = 1,
               bool strike = false);
    Batch BatchFor(UiShape shape, float fill, bool strike) const;
    void Quad(const Vertex& low, const Vertex& high);
    // The quad less its middle, `inset` in from every side, in four bands.
    void Bands(const Vertex& low, const Vertex& high, float inset);
    void DrawUnblended(const Widget& widget);
    void Use(Batch batch, int fontSize = 0, unsigned texture = 0);
    const GlProgram& ProgramOf(Batch batch) const;
    void DrawRun(const Run& run, size_t begin, size_t end);
    // Compares the frame with the one before for StillVertices.
    size_t MatchesBefore() const;

    std::string fontPath;
    GlProgram boxes;
    GlProgram plates;
    GlProgram shapes;
    GlProgram text;
    GlProgram pictures;
    unsigned vao = 0;
    unsigned vbo = 0;
    UiFontCache fonts;
    std::vector<Vertex> vertices;
    std::vector<Run> runs;
    std::vector<Vertex> verticesBefore;  // the frame before's
    std::vector<Run> runsBefore;
    Vec2 windowBefore;
    uint32_t uploadsBefore = 0;
    size_t stillVertices = 0;
    std::optional<size_t> cover;  // the widget that hides all under it
    std::optional<Growth> growing;
    bool blend = true;
    std::map<const PixelBuffer*, PictureTexture> pictureTextures;
    uint32_t pictureUploads = 0;  // a texture may take a new picture under its old name
    Vec2 window;
    float scale = 1;
    bool shortcuts = true;

    Vec2 pointer{-1, -1};
    bool pointerDown = false;
    bool pressBegan = false;
    Vec2 pressPoint;
    const Widget* hovered = nullptr;  // compared, never followed: only valid during Draw
    const Widget* pressTarget = nullptr;
    const Scene* pressScene = nullptr;
};
