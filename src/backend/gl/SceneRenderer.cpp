/*
 * Turns a scene into a GL picture in two steps. Prepare sorts the objects into a batch of lit
 * models, a batch of sprites and a list of surfaces, then flattens them into a key that tells
 * whether the picture repeats the last. Draw shows the kept copy of a repeat, or draws opaque
 * geometry, then sky, then blended sprites, the later passes testing against the depth the first
 * one wrote. Init must succeed before either call. The surfaces hold raw object pointers, so the
 * scene has to stay as it is between Prepare and Draw.
 */
#include "backend/gl/SceneRenderer.h"

#include "backend/gl/GapFloor.h"
#include "backend/gl/GlHeaders.h"
#include "backend/gl/GroundShadow.h"
#include "board/BaseMap.h"
#include "enemies/BallsBomba.h"
#include "kinds/ThemeKinds.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "render/DynamiMesh.h"
#include "render/Effect.h"
#include "render/GapMesh.h"
#include "render/StaticMesh.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// A float's bits, for comparing pictures exactly (the page's library has no std::bit_cast).
uint32_t FloatBits(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

const std::vector<VertexAttribute> kLitLayout{
    {SceneShaders::kPosition, 3}, {SceneShaders::kNormal, 3}, {SceneShaders::kColor, 4}};
const std::vector<VertexAttribute> kSpriteLayout{
    {SceneShaders::kPosition, 3}, {SceneShaders::kUv, 3}, {SceneShaders::kColor, 4}};

const glm::vec3 kToSun = glm::normalize(glm::vec3(-0.45f, 1.0f, -0.55f));
// Alpha 0 makes the sprite blend add this light to the ground without darkening what lies beneath.
constexpr Color kCutterRing{0.25f, 0.75f, 0.85f, 0};
constexpr Color kTrailGlow{0.55f, 0.42f, 0.15f, 0};
constexpr Color kTrailLight{1.0f, 0.86f, 0.45f};
constexpr float kModelRim = 0.22f;
constexpr float kLandMargin = 150;  // beyond what the camera sees at its widest
constexpr float kLandHeight = -0.02f;

SceneShaders::Pattern ShaderPattern(GroundPattern pattern) {
    switch (pattern) {
    case GroundPattern::Sand: return SceneShaders::kSand;
    case GroundPattern::Snow: return SceneShaders::kSnow;
    case GroundPattern::Grass: break;
    }
    // Grass also answers for a value outside the cases above, so each path returns a pattern.
    return SceneShaders::kGrass;
}

glm::mat4 WorldMatrix(const Transform& t) {
    // glm's constructor takes w first. In the product below a vertex is scaled, then rotated, then
    // moved.
    const glm::quat q(t.rotation.w, t.rotation.x, t.rotation.y, t.rotation.z);
    const glm::mat4 translate = glm::translate(glm::mat4(1), {t.position.x, t.position.y, t.position.z});
    return glm::scale(translate * glm::mat4_cast(q), {t.scale.x, t.scale.y, t.scale.z});
}

Color MaterialColor(const GameObject& o) {
    return o.renderer.material ? o.renderer.material->color : Color{};
}

float MaterialGlow(const GameObject& o) {
    return o.renderer.material ? o.renderer.material->emission : 0;
}

bool IsPickup(const std::string& model) {
    return model.starts_with("pickup");
}

void SetColor(int location, const Color& c) {
    glUniform3f(location, c.r, c.g, c.b);
}
}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    // Deleting this name needs the context still current, as does the pattern texture's own
    // destructor.
    if (emptyVao) {
        glDeleteVertexArrays(1, &emptyVao);
    }
}

bool SceneRenderer::Init(const std::string& versionLine, std::string& error) {
    // A failed build returns before `still` and the meshes exist; Prepare and Draw use them
    // unchecked, so neither may follow a failure.
    if (!shaders.Build(versionLine, error)) {
        return false;
    }
    litGpu = std::make_unique<GpuMesh>(kLitLayout);
    spriteGpu = std::make_unique<GpuMesh>(kSpriteLayout);
    quadGpu = std::make_unique<GpuMesh>(kLitLayout);
    LitBatch quad;
    quad.AddPlain(library.Find("quad")->body);
    // Uploaded once for the quad surfaces to share: DrawSurface gives each its own matrix, tint
    // and glow as uniforms.
    quadGpu->Upload(quad.Vertices(), quad.Indices(), false);
    // Core GL draws nothing without a vertex array bound, so the sky's triangle, which has no
    // attributes, gets an empty one.
    glGenVertexArrays(1, &emptyVao);
    patterns.Create();
    // An ES version line reads like `#version 300 es`, so the flag is true for desktop GL.
    still = std::make_unique<StillFrame>(versionLine.find(" es") == std::string::npos);
    return still->Init(versionLine, error);
}

uint32_t SceneRenderer::Prepare(const Scene& scene, int widthPx, int heightPx) {
    const GameObject* camera = scene.FindWithTag("MainCamera");
    // Without a tagged camera the view comes from a default transform, so the scene is still
    // prepared.
    preparedView.emplace(camera ? camera->transform : Transform{}, widthPx, heightPx);
    preparedTheme = &ThemeKinds::ForScene(scene.Name());
    // Set before Gather, since AddShadow asks the board for the height of the ground.
    board = scene.FindComponentWithTag<BaseMap>("MapTag");
    preparedWidth = widthPx;
    preparedHeight = heightPx;
    Gather(scene, *preparedView, *preparedTheme);
    BuildPictureKey(*preparedView, *preparedTheme, widthPx, heightPx);
    repeats = still->Repeats(pictureKey);
    // After version 4 a new picture gives 5, and each repeat of it gives 5 again.
    version += repeats ? 0 : 1;
    meshes.Prune();
    return version;
}

void SceneRenderer::Draw(bool likelyStill) {
    if (!preparedView) {
        return;
    }
    // The second frame alike is drawn and kept; from the third on the kept one is shown.
    const bool again = repeats && shortcuts;
    // On a repeat, Show returning false falls back to a fresh draw, which is then kept for the
    // next frame.
    if (!again || !still->Show(preparedWidth, preparedHeight)) {
        DrawAfresh(*preparedView, *preparedTheme, preparedWidth, preparedHeight);
        // With shortcuts off both halves are false, so the kept copy is neither shown nor
        // replaced.
        if (again || (likelyStill && shortcuts)) {
            still->Keep(preparedWidth, preparedHeight);
        }
    }
}

void SceneRenderer::DrawAfresh(const ViewProjection& view, const BoardTheme& theme, int widthPx,
                               int heightPx) {
    glViewport(0, 0, widthPx, heightPx);
    glClearColor(theme.skyHorizon.r, theme.skyHorizon.g, theme.skyHorizon.b, 1);
    glClearDepthf(1);
    glDepthMask(GL_TRUE);  // the sky leaves it off, and a masked clear keeps the last frame's depth
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Must come before the sky for more than depth: DrawLand, called in here, sets the landSize
    // that DrawSky measures the view against.
    DrawOpaque(view, theme);
    DrawSky(theme, view);
    DrawSprites(view);
}

void SceneRenderer::BuildPictureKey(const ViewProjection& view, const BoardTheme& theme, int widthPx,
                                    int heightPx) {
    // Whatever can change a pixel has to go into this key, or a stale copy would be shown after
    // the change. Comparing bits errs the other way: 0.0 and -0.0 differ, which costs a redraw at
    // worst.
    std::vector<uint32_t>& key = pictureKey;
    auto number = [&key](float f) { key.push_back(FloatBits(f)); };
    auto wide = [&key](uint64_t bits) {
        key.push_back(static_cast<uint32_t>(bits));
        key.push_back(static_cast<uint32_t>(bits >> 32));
    };
    auto address = [&wide](const void* p) { wide(reinterpret_cast<uintptr_t>(p)); };
    auto matrix = [&number](const glm::mat4& m) {
        for (int i = 0; i < 16; ++i) {
            number(glm::value_ptr(m)[i]);
        }
    };
    auto color = [&number](const Color& c) {
        for (const float f : {c.r, c.g, c.b, c.a}) {
            number(f);
        }
    };
    key.push_back(static_cast<uint32_t>(widthPx));
    key.push_back(static_cast<uint32_t>(heightPx));
    matrix(view.ViewProj());
    // The theme counts by address alone, so its colours must not be changed in place.
    address(&theme);
    address(board);
    if (board) {
        key.push_back(static_cast<uint32_t>(board->MaxX));
        key.push_back(static_cast<uint32_t>(board->MaxY));
        number(board->GroundTop());
    }
    color(surroundColor);
    color(wallColor);
    // Still in the scene's order here. DrawOpaque later sorts and thins this list, so the key has
    // to be taken before drawing.
    for (const Surface& s : surfaces) {
        const GameObject& o = *s.object;
        wide(o.Id());  // a new board's mesh may take a freed one's address
        address(o.renderer.mesh.get());
        // A mesh edited in place keeps its address, so the version is what can tell the two states
        // apart.
        key.push_back(o.renderer.mesh ? o.renderer.mesh->version : 0);
        matrix(WorldMatrix(o.transform));
        color(MaterialColor(o));
        number(MaterialGlow(o) + s.glow);
        key.push_back(static_cast<uint32_t>(s.pattern));
    }
    for (const std::vector<float>* floats : {&lit.Vertices(), &sprites.Vertices()}) {
        // The length goes in first, so where one list ends and the next begins is part of the key.
        key.push_back(static_cast<uint32_t>(floats->size()));
        std::transform(floats->begin(), floats->end(), std::back_inserter(key), FloatBits);
    }
    for (const std::vector<uint32_t>* indices : {&lit.Indices(), &sprites.Indices()}) {
        key.push_back(static_cast<uint32_t>(indices->size()));
        key.insert(key.end(), indices->begin(), indices->end());
    }
}

void SceneRenderer::Gather(const Scene& scene, const ViewProjection& view, const BoardTheme& theme) {
    lit.Clear();
    sprites.Clear();
    surfaces.clear();
    // Grey stands in until a ground mesh gives its colour; with several, the last one in scene
    // order wins.
    surroundColor = {0.3f, 0.3f, 0.3f};
    for (const auto& owned : scene.Objects()) {
        const GameObject& o = *owned;
        if (!o.renderer.visible || !o.renderer.HasContent() || !o.IsActive() || o.IsBeingDestroyed()) {
            continue;
        }
        // A runtime mesh is taken before any model name, and an object goes down one branch at
        // most.
        if (o.renderer.mesh) {
            const auto* rising = o.GetComponent<DynamiMesh>();
            const bool ground = o.GetComponent<StaticMesh>() != nullptr;
            // The extra glow lasts only while the mesh moves up; at rest or falling it is 0.
            const float flash = rising && rising->tmpVel.y > 0 ? 0.25f : 0;
            surfaces.push_back({&o, ground ? ShaderPattern(theme.pattern) : SceneShaders::kSoil, flash});
            const Color c = MaterialColor(o);
            if (ground && !rising) {
                // The land outside is the ground's colour darkened: 0.5 becomes 0.31.
                surroundColor = {c.r * 0.62f, c.g * 0.62f, c.b * 0.62f};
            } else if (o.GetComponent<GapMesh>()) {
                wallColor = c;
            }
        } else if (o.renderer.model == "quad") {
            surfaces.push_back({&o, SceneShaders::kSoil, 0});
        } else if (o.renderer.model == "effect") {
            AddEffect(o, view);
        } else if (const Model* model = library.Find(o.renderer.model)) {
            // A name the library does not know reaches no branch, so such an object is skipped
            // without an error.
            AddModel(o, *model, view);
            AddShadow(o, *model);
        }
    }
}

void SceneRenderer::AddModel(const GameObject& o, const Model& model, const ViewProjection& view) {
    const float t = Time::time;
    // Keeps objects from moving in step. The phase runs from 0 to 96, so ids 5 and 102 share phase
    // 5.
    const float phase = static_cast<float>(o.Id() % 97);
    glm::mat4 world = glm::scale(WorldMatrix(o.transform), glm::vec3(model.size));
    float glow = MaterialGlow(o);
    Color color = MaterialColor(o);
    if (IsPickup(o.renderer.model)) {  // turning and bobbing so they catch the eye
        // Multiplied after the world matrix, so the bob is in model units along the object's own
        // up axis: with size 0.5 and scale 1 it reaches 0.06 world units.
        world = glm::translate(world, {0, 0.12f * std::sin(t * 3 + phase), 0});
        world = glm::rotate(world, t * 2.2f + phase, {0, 1, 0});
    } else if (o.renderer.model == "marker") {  // the trail: warm, bright and breathing
        // Six tenths of the way to the trail's light: a blue of 1 becomes 1 + 0.6 * (0.45 - 1) =
        // 0.67.
        color = {std::lerp(color.r, kTrailLight.r, 0.6f), std::lerp(color.g, kTrailLight.g, 0.6f),
                 std::lerp(color.b, kTrailLight.b, 0.6f)};
        // Swings 0.3 either side of the material's own glow.
        glow += 0.3f * std::sin(t * 5 + phase * 0.7f);
    }
    const Vec3& scale = o.transform.scale;
    // How many pixels one model unit covers, by the longest axis; fabs lets a mirrored scale count
    // by its length. At 40 pixels a unit, size 0.5 and scale (1, 2, -3) this is 40 * 0.5 * 3 = 60.
    const float unitPx = view.PixelsPerUnitAt(o.transform.position) * model.size *
                         std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    lit.Add(model.BodyFor(unitPx), world, color, glow);
    if (!model.spinner.vertices.empty()) {
        const glm::vec3 pivot(model.pivot.x, model.pivot.y, model.pivot.z);
        const glm::vec3 axis(model.spinAxis.x, model.spinAxis.y, model.spinAxis.z);
        // Read from the right: the pivot moves to the origin, the part turns about its axis and
        // moves back, then takes the body's matrix. So it follows the body's turning and bobbing.
        const glm::mat4 spin =
            glm::translate(glm::rotate(glm::translate(world, pivot), t * model.spinSpeed, axis), -pivot);
        lit.Add(model.spinner, spin, color, glow);
    }
}

void SceneRenderer::AddShadow(const GameObject& o, const Model& model) {
    const Vec3 p = o.transform.position;
    // Without a board the ground is taken to lie at height 0.
    const float ground = (board ? board->SurfaceHeightAt(p) : 0.0f);
    const float height = p.y - ground;
    if (o.renderer.model == "cutter") {
        // The lift of 0.04 keeps the ring clear of the ground, where equal depths would let
        // rounding decide each pixel. The cutter goes on to get a shadow as well; the marker's
        // glow stands in place of one.
        sprites.AddFlat({p.x, ground + 0.04f, p.z}, 1.25f, kCutterRing, SpriteBatch::Shape::Ring);
    } else if (o.renderer.model == "marker") {
        sprites.AddFlat({p.x, ground + 0.03f, p.z}, 0.9f, kTrailGlow, SpriteBatch::Shape::Blob);
        return;
    }
    // An object sunk by 0.1 keeps its shadow, one sunk by 0.3 casts none.
    if (model.shadowRadius <= 0 || height < -0.2f) {
        return;
    }
    // One radius has to serve both directions, so the wider horizontal scale counts: (1, 5, 2)
    // multiplies it by 2, and the height plays no part.
    const float radius = model.shadowRadius * model.size * std::max(o.transform.scale.x, o.transform.scale.z);
    // Landing marks replace the blob only during the fall; a bomb that is not falling goes on to
    // the plain blob.
    if (const auto* bomb = o.GetComponent<BallsBomba>(); bomb && bomb->Falling) {
        for (const GroundMark& mark : GroundShadow::Landing(p, ground, radius, bomb->Fallen())) {
            AddMark(mark);
        }
        return;
    }
    AddMark(GroundShadow::Blob(p, ground, radius));
}

void SceneRenderer::AddMark(const GroundMark& mark) {
    sprites.AddFlat(mark.centre, mark.radius, mark.color, mark.shape);
}

void SceneRenderer::AddEffect(const GameObject& o, const ViewProjection& view) {
    const auto* effect = o.GetComponent<Effect>();
    if (!effect) {
        return;
    }
    // Shared between effects to reuse its memory; without the clear, the last effect's particles
    // would be added again.
    particles.clear();
    ParticleSystem::Emit(effect->kind, o.Id(), effect->age, effect->lifetime, o.transform.position,
                         MaterialColor(o), particles);
    for (const Particle& p : particles) {
        sprites.AddFacing(p.position, p.size, view.Right(), view.Up(), p.color);
    }
}

void SceneRenderer::DrawOpaque(const ViewProjection& view, const BoardTheme& theme) {
    // The state is set in full because the sprite and sky passes leave a different depth function
    // behind.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the engine's front: clockwise as seen
    shaders.lit.Use();
    const auto& u = shaders.litU;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(view.ViewProj()));
    glUniform3f(u.eye, view.Eye().x, view.Eye().y, view.Eye().z);
    glUniform3f(u.lightDir, kToSun.x, kToSun.y, kToSun.z);
    // A sampler takes the number of a texture unit, not a texture name; it must match the unit
    // bound below.
    glUniform1i(u.patterns, 0);
    patterns.Bind(0);
    // The batch's vertices already carry each model's matrix, colour and glow, so these uniforms
    // are set to change nothing.
    const glm::mat4 identity(1);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(identity));
    SetColor(u.tint, {1, 1, 1});
    glUniform1f(u.glow, 0);
    SetPattern(SceneShaders::kPlain);
    glUniform1f(u.rim, kModelRim);
    litGpu->Upload(lit.Vertices(), lit.Indices(), true);
    litGpu->Draw();
    // Large flat meshes get no rim: lit per vertex it would band where their quads meet.
    glUniform1f(u.rim, 0);
    // The ground meshes are drawn from both sides: their normals, not their winding, say which way is up.
    glDisable(GL_CULL_FACE);
    // Front to back: raised ground, walls, then the floor planes that it hides.
    std::stable_sort(surfaces.begin(), surfaces.end(), [](const Surface& a, const Surface& b) {
        // Tells meshes from quads and nothing more; the stable sort keeps scene order within each
        // group.
        return (a.object->renderer.mesh != nullptr) > (b.object->renderer.mesh != nullptr);
    });
    DropCoveredQuads();
    for (const Surface& s : surfaces) {
        DrawSurface(s);
    }
    DrawLand(theme);
    // DrawLand leaves culling on. Off again, the sky and the sprites are drawn whichever way they
    // are wound.
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::DropCoveredQuads() {
    auto isQuad = [](const Surface& s) { return !s.object->renderer.mesh; };
    // Matches exactly, without tolerance. Strictly higher means a quad never covers itself and two
    // at one height do not drop each other: of heights 2, 1 and 1, only the quad at 2 stays.
    auto covers = [](const Transform& top, const Transform& under) {
        return top.position.x == under.position.x && top.position.z == under.position.z &&
               top.scale == under.scale && top.rotation == under.rotation &&
               top.position.y > under.position.y;
    };
    std::erase_if(surfaces, [&](const Surface& under) {
        return isQuad(under) && std::any_of(surfaces.begin(), surfaces.end(), [&](const Surface& top) {
                   return isQuad(top) && covers(top.object->transform, under.object->transform);
               });
    });
}

void SceneRenderer::SetPattern(int pattern) const {
    struct Look {
        float mask[4];
        float amount;
    };
    // Indexed by the shader's pattern number, so the rows must follow that numbering. Row 0 shows
    // no pattern; the others each pick one channel, in the order PatternTexture::Pixels writes
    // them.
    static constexpr Look kLooks[] = {{{0, 0, 0, 0}, 0},
                                      {{1, 0, 0, 0}, 0.28f},
                                      {{0, 1, 0, 0}, 0.16f},
                                      {{0, 0, 1, 0}, 0.12f},
                                      {{0, 0, 0, 1}, 0.34f}};
    // Clamped to the table: -1 takes row 0 and 7 takes row 4.
    const Look& look = kLooks[std::clamp(pattern, 0, static_cast<int>(std::size(kLooks)) - 1)];
    glUniform4f(shaders.litU.patternMask, look.mask[0], look.mask[1], look.mask[2], look.mask[3]);
    glUniform1f(shaders.litU.patternAmount, look.amount);
}

void SceneRenderer::DrawSurface(const Surface& s) {
    const auto& u = shaders.litU;
    const GameObject& o = *s.object;
    const bool gapPlane = board && board->GapPlane.Get() == &o;
    // The board's gap plane is drawn where GapFloor::Over puts it, or left out when that gives
    // nothing. Other surfaces use their own transform.
    const std::optional<Transform> shown = gapPlane ? GapFloor::Over(*board, o.transform) : o.transform;
    if (!shown) {
        return;
    }
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(WorldMatrix(*shown)));
    SetColor(u.tint, MaterialColor(o));
    glUniform1f(u.glow, MaterialGlow(o) + s.glow);
    SetPattern(s.pattern);
    (o.renderer.mesh ? meshes.Get(o.renderer.mesh) : *quadGpu).Draw();
}

// The land around the board and the board's outer sides down to it, in one mesh. It leaves out the board's
// own rectangle, so no pixel is drawn twice.
void SceneRenderer::DrawLand(const BoardTheme& theme) {
    const BaseMap* map = board;
    const Vec2 size = map ? Vec2{static_cast<float>(map->MaxX), static_cast<float>(map->MaxY)} : Vec2{64, 48};
    const Color side{wallColor.r * 0.8f, wallColor.g * 0.8f, wallColor.b * 0.8f};
    // Size and colours are baked into the vertices, so a change in them needs a new mesh;
    // otherwise the uploaded one is drawn again.
    if (!landGpu || !(landSize == size) || !(landSide == side) || !(landTop == surroundColor)) {
        ModelMesh mesh;
        MeshBuilder b(mesh);
        const float top = map ? map->GroundTop() : 2;  // a scene without a board: as the standard board
        const float y = kLandHeight;
        const float m = kLandMargin;
        b.Paint(side);
        // Corners run clockwise as seen from the side the normal points to. Culling goes by that
        // order, so a quad wound the other way would vanish from outside.
        b.Quad({0, y, 0}, {0, top, 0}, {size.x, top, 0}, {size.x, y, 0}, {0, 0, -1});
        b.Quad({0, y, size.y}, {size.x, y, size.y}, {size.x, top, size.y}, {0, top, size.y}, {0, 0, 1});
        b.Quad({0, y, 0}, {0, y, size.y}, {0, top, size.y}, {0, top, 0}, {-1, 0, 0});
        b.Quad({size.x, y, 0}, {size.x, top, 0}, {size.x, top, size.y}, {size.x, y, size.y}, {1, 0, 0});
        b.Paint(surroundColor);
        const Vec3 up{0, 1, 0};
        // Two long strips take the corners, two short ones fill the sides. For a 64 by 48 board
        // the long ones run from x -150 to 214, at z -150 to 0 and 48 to 198; the short ones cover
        // z 0 to 48.
        b.Quad({-m, y, -m}, {-m, y, 0}, {size.x + m, y, 0}, {size.x + m, y, -m}, up);
        b.Quad({-m, y, size.y}, {-m, y, size.y + m}, {size.x + m, y, size.y + m}, {size.x + m, y, size.y},
               up);
        b.Quad({-m, y, 0}, {-m, y, size.y}, {0, y, size.y}, {0, y, 0}, up);
        b.Quad({size.x, y, 0}, {size.x, y, size.y}, {size.x + m, y, size.y}, {size.x + m, y, 0}, up);
        LitBatch batch;
        batch.Add(mesh, glm::mat4(1), Color{}, 0);
        landGpu = std::make_unique<GpuMesh>(kLitLayout);
        landGpu->Upload(batch.Vertices(), batch.Indices(), false);
        // Remembered for the test above, and landSize for DrawSky too.
        landSize = size;
        landSide = side;
        landTop = surroundColor;
    }
    const auto& u = shaders.litU;
    const glm::mat4 identity(1);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(identity));
    SetColor(u.tint, {1, 1, 1});
    glUniform1f(u.glow, 0);
    SetPattern(ShaderPattern(theme.pattern));
    glEnable(GL_CULL_FACE);  // built wound along its normals: the board's far sides, behind it, are left out
    landGpu->Draw();
}

void SceneRenderer::DrawSky(const BoardTheme& theme, const ViewProjection& view) {
    const Vec3 centre{landSize.x / 2, kLandHeight, landSize.y / 2};
    // The radius of the largest circle that fits in the land: for 64 by 48 it is 48 / 2 + 150 =
    // 174. The longer side would reach past the land's edge.
    if (!view.SeesPast(centre, std::min(landSize.x, landSize.y) / 2 + kLandMargin)) {
        return;  // the land around the board fills the view: no pixel of sky to pay for
    }
    // Depth was cleared to 1, so a triangle on the far plane passes with LEQUAL where nothing was
    // drawn, and would fail with LESS.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    shaders.sky.Use();
    SetColor(shaders.skyU.top, theme.skyTop);
    SetColor(shaders.skyU.horizon, theme.skyHorizon);
    glBindVertexArray(emptyVao);
    // No vertex data is bound: the shader has just the vertex index to place the three corners by.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void SceneRenderer::DrawSprites(const ViewProjection& view) {
    if (sprites.Indices().empty()) {
        return;
    }
    glDepthFunc(GL_LEQUAL);
    // Sprites are tested against the scene but write no depth, so overlapping ones do not cut
    // holes in each other.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colours are premultiplied: the source is added whole and alpha says how much of the picture
    // behind is removed. Green 0.75 with alpha 0 over 0.2 gives 0.95; with alpha 1 it gives 0.75.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shaders.sprite.Use();
    glUniformMatrix4fv(shaders.spriteU.viewProj, 1, GL_FALSE, glm::value_ptr(view.ViewProj()));
    spriteGpu->Upload(sprites.Vertices(), sprites.Indices(), true);
    spriteGpu->Draw();
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}
