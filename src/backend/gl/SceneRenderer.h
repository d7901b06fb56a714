#pragma once

#include "backend/gl/GpuMesh.h"
#include "backend/gl/LitBatch.h"
#include "backend/gl/MeshCache.h"
#include "backend/gl/ModelLibrary.h"
#include "backend/gl/ParticleSystem.h"
#include "backend/gl/PatternTexture.h"
#include "backend/gl/SceneShaders.h"
#include "backend/gl/SpriteBatch.h"
#include "backend/gl/StillFrame.h"
#include "backend/gl/ViewProjection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BaseMap;
class GameObject;
class Scene;
struct BoardTheme;
struct GroundMark;
struct Model;

// Draws a scene's objects: runtime meshes, named models, blob shadows, particles and the sky. Needs a
// current GL 3.3 core or GL ES 3.0 context; the version line picks the shading language.
class SceneRenderer {
public:

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // False with the driver's reason when the shaders do not build.
    bool Init(const std::string& versionLine, std::string& error);
    // Gathers what the scene's picture is drawn from; the number it gives changes whenever the
    // picture does. Call Draw under the same game state, before the scene changes.
    uint32_t Prepare(const Scene& scene, int widthPx, int heightPx);
    // Draws the prepared picture into the bound framebuffer, or shows it again from a kept copy.
    // `likelyStill`: the picture is kept at once, as the next frame will most likely show it again (a
    // panel that stops the game has just opened over it).
    void Draw(bool likelyStill = false);
    // Off, every frame is drawn afresh even when it would repeat the last; the picture is the same.
    void SetShortcuts(bool on) { shortcuts = on; }

private:
    struct Surface {
        const GameObject* object;
        int pattern;
        float glow;
    };
    void DrawAfresh(const ViewProjection& view, const BoardTheme& theme, int widthPx, int heightPx);
    // Everything the picture is drawn from, bit for bit: the view, the board, the gathered models,
    // sprites and surfaces.
    void BuildPictureKey(const ViewProjection& view, const BoardTheme& theme, int widthPx, int heightPx);
    void Gather(const Scene& scene, const ViewProjection& view, const BoardTheme& theme);
    void AddModel(const GameObject& object, const Model& model, const ViewProjection& view);
    void AddShadow(const GameObject& object, const Model& model);
    void AddMark(const GroundMark& mark);
    void AddEffect(const GameObject& object, const ViewProjection& view);
    void DrawOpaque(const ViewProjection& view, const BoardTheme& theme);
    void DrawSurface(const Surface& surface);
    void SetPattern(int pattern) const;
    void DrawLand(const BoardTheme& theme);
    void DrawSky(const BoardTheme& theme, const ViewProjection& view);
    // Drops floor quads that lie right under another quad of the same extent.
    void DropCoveredQuads();
    void DrawSprites(const ViewProjection& view);

    ModelLibrary library;
    SceneShaders shaders;
    MeshCache meshes;
    PatternTexture patterns;
    LitBatch lit;
    SpriteBatch sprites;
    std::vector<Particle> particles;
    std::vector<Surface> surfaces;
    std::unique_ptr<GpuMesh> litGpu;
    std::unique_ptr<GpuMesh> spriteGpu;
    std::unique_ptr<GpuMesh> quadGpu;
    std::unique_ptr<GpuMesh> landGpu;
    Vec2 landSize;
    Color landSide;
    Color landTop;
    unsigned emptyVao = 0;
    const BaseMap* board = nullptr;  // of the scene prepared
    // The prepared picture's.
    std::optional<ViewProjection> preparedView;
    const BoardTheme* preparedTheme = nullptr;
    int preparedWidth = 0;
    int preparedHeight = 0;
    bool repeats = false;  // the prepared picture is the last one's
    uint32_t version = 0;  // moves on with every new picture
    Color surroundColor;
    Color wallColor;
    std::vector<uint32_t> pictureKey;
    std::unique_ptr<StillFrame> still;
    bool shortcuts = true;
};
