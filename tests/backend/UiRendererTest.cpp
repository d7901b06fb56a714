#include "backend/gl/FrameRenderer.h"
#include "backend/gl/UiRenderer.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/UiBox.h"
#include "support/OffscreenGl.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {
using Pixel = std::array<int, 3>;

class UiRendererTest : public OffscreenGlSuite<testing::Test> {
protected:
    void SetUp() override {
        if (!skipReason.empty()) {
            GTEST_SKIP() << skipReason;
        }
        std::string error;
        ASSERT_TRUE(ui.Init("#version 330 core", error)) << error;
    }

    void Build(std::function<void(Scene&)> builder) {
        engine.RegisterScene("S", std::move(builder));
        ASSERT_TRUE(engine.StartScene("S"));
    }
    // Draws a window of that size over mid grey and reads the picture back.
    void Render(int w = 640, int h = 360) {
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui.Prepare(*engine.ActiveScene(), w, h);
        ui.Draw();
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        pixels = gl.Read();
        drawnScale = static_cast<float>(h) / 720;
    }
    // At reference coordinates, y up.
    Pixel At(float refX, float refY) const {
        const auto x = static_cast<size_t>(refX * drawnScale);
        const auto y = static_cast<size_t>(refY * drawnScale);
        const size_t i = (y * static_cast<size_t>(gl.width) + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Pixels in a reference rect that differ from the grey background.
    int Changed(float x0, float y0, float x1, float y1) const {
        int changed = 0;
        for (float y = y0; y < y1; y += 1 / drawnScale) {
            for (float x = x0; x < x1; x += 1 / drawnScale) {
                changed += At(x, y) != kGrey;
            }
        }
        return changed;
    }
    static Image& AddImage(Scene& scene, const char* name, const UiRect& rect, const Color& color,
                           int layer = 0) {
        Image& image = scene.CreateObject(name).AddComponent<Image>();
        image.rect = rect;
        image.color = color;
        image.layer = layer;
        return image;
    }

    static constexpr Color kRedColour{1, 0, 0, 1};
    static constexpr Color kBlueColour{0, 0, 1, 1};
    static inline const Pixel kGrey{128, 128, 128};
    static inline const Pixel kRed{255, 0, 0};
    static inline const Pixel kBlue{0, 0, 255};

    Engine engine;
    UiRenderer ui;
    std::vector<unsigned char> pixels;
    float drawnScale = 1;
};

// Bottom-left anchored, so reference coordinates read straight off the picture.
UiRect Box(float x, float y, float w, float h) { return {{0, 0}, {0, 0}, {x, y}, {w, h}}; }

TEST_F(UiRendererTest, ImagesFillTheirPlaceFromTheLeftInLayerOrder) {
    Build([](Scene& scene) {
        AddImage(scene, "Top", Box(100, 100, 200, 100), kBlueColour, 2);
        AddImage(scene, "Under", Box(200, 100, 200, 100), kRedColour, 1);
        AddImage(scene, "Half", Box(600, 400, 400, 80), kRedColour).fillAmount = 0.5f;
        AddImage(scene, "Disabled", Box(600, 100, 100, 100), kRedColour).enabled = false;
        AddImage(scene, "Inactive", Box(800, 100, 100, 100), kRedColour).Object().SetActive(false);
    });
    for (const int height : {360, 720}) {
        Render(height * 16 / 9, height);
        EXPECT_EQ(At(150, 150), kBlue);
        EXPECT_EQ(At(250, 150), kBlue);  // the higher layer covers the overlap though it was made first
        EXPECT_EQ(At(350, 150), kRed);
        EXPECT_EQ(At(450, 150), kGrey);
        EXPECT_EQ(At(650, 440), kRed);
        EXPECT_EQ(At(790, 440), kRed);
        EXPECT_EQ(At(810, 440), kGrey);
        EXPECT_EQ(At(650, 150), kGrey);
        EXPECT_EQ(At(850, 150), kGrey);
    }
}

TEST_F(UiRendererTest, SpritesAreShapesInsideTheirRect) {
    Build([](Scene& scene) {
        AddImage(scene, "Heart", Box(100, 100, 200, 200), kRedColour).sprite = "heart";
        AddImage(scene, "Panel", Box(400, 100, 200, 200), kRedColour).sprite = "panel";
        AddImage(scene, "Frame", Box(700, 100, 200, 200), kRedColour).sprite = "panelFrame";
    });
    Render(1280, 720);
    EXPECT_EQ(At(200, 180), kRed);   // the heart's body
    EXPECT_EQ(At(200, 290), kGrey);  // the notch between its lobes
    EXPECT_EQ(At(105, 105), kGrey);  // the rect's corner
    EXPECT_EQ(At(500, 200), kRed);
    EXPECT_EQ(At(401, 101), kGrey);  // a rounded corner
    EXPECT_EQ(At(401, 200), kRed);
    EXPECT_EQ(At(800, 200), kGrey);  // a frame is hollow
    EXPECT_NE(At(701, 200), kGrey);
}

TEST_F(UiRendererTest, TextDrawsInsideItsBoxWithAHaloAndFollowsAlignment) {
    Text* label = nullptr;
    Build([&label](Scene& scene) {
        label = &scene.CreateObject("Label").AddComponent<Text>();
        label->rect = Box(200, 300, 600, 80);
        label->text = "Score 1234";
        label->fontSize = 40;
        label->align = Text::Align::Left;
    });
    Render(1280, 720);
    const int inside = Changed(200, 300, 800, 380);
    EXPECT_GT(inside, 2000);
    EXPECT_EQ(Changed(0, 0, 1280, 280), 0);
    EXPECT_EQ(Changed(0, 400, 1280, 720), 0);
    int white = 0;
    int dark = 0;
    for (float y = 300; y < 380; ++y) {
        for (float x = 200; x < 800; ++x) {
            white += At(x, y)[0] > 240;
            dark += At(x, y)[0] < 60;
        }
    }
    EXPECT_GT(white, 500);
    EXPECT_GT(dark, 200);  // the halo darkens the grey around the glyphs
    EXPECT_GT(Changed(200, 300, 420, 380), 0);
    EXPECT_EQ(Changed(600, 300, 800, 380), 0);  // left aligned: the right of the box stays clear

    label->align = Text::Align::Right;
    Render(1280, 720);
    EXPECT_EQ(Changed(200, 300, 400, 380), 0);
    EXPECT_GT(Changed(600, 300, 800, 380), 0);
}

TEST_F(UiRendererTest, ButtonsLightUpUnderThePointerAndDarkenWhilePressed) {
    Button* button = nullptr;
    Build([&button](Scene& scene) {
        button = &scene.CreateObject("Play").AddComponent<Button>();
        button->rect = Box(400, 300, 300, 100);
    });
    const auto brightness = [this] {
        const Pixel p = At(550, 350);
        return p[0] + p[1] + p[2];
    };
    Render(1280, 720);
    const int normal = brightness();
    ui.SetPointer({550, 350}, false);
    Render(1280, 720);
    const int hover = brightness();
    ui.SetPointer({550, 350}, true);
    Render(1280, 720);
    const int pressed = brightness();
    ui.SetPointer({100, 100}, false);
    ui.SetPointer({100, 100}, true);  // a press that began off the button
    Render(1280, 720);
    ui.SetPointer({550, 350}, true);
    Render(1280, 720);
    const int draggedOver = brightness();
    button->interactable = false;
    ui.SetPointer({0, 0}, false);
    Render(1280, 720);
    const int disabled = brightness();
    EXPECT_GT(hover, normal + 30);
    EXPECT_LT(pressed, normal - 30);
    EXPECT_EQ(draggedOver, hover);
    EXPECT_NE(disabled, normal);
}

// The keyboard's choice wears a ring just outside the button, whether the button has a face image or not.
TEST_F(UiRendererTest, AFocusedButtonWearsARingOutsideItsFace) {
    std::vector<Button*> buttons;
    Build([&buttons](Scene& scene) {
        Button& plain = scene.CreateObject("Plain").AddComponent<Button>();
        plain.rect = Box(200, 300, 300, 100);
        GameObject& faced = scene.CreateObject("Faced");
        faced.AddComponent<Image>().rect = Box(700, 300, 300, 100);
        Button& withFace = faced.AddComponent<Button>();
        withFace.rect = Box(700, 300, 300, 100);
        buttons = {&plain, &withFace};
    });
    Render(1280, 720);
    const std::vector<unsigned char> unfocused = pixels;
    for (Button* button : buttons) {
        button->focused = true;
    }
    Render(1280, 720);
    // Pixels of a reference band that the focus changed.
    const auto differing = [&](size_t x0, size_t y0, size_t x1, size_t y1) {
        int n = 0;
        for (size_t y = y0; y < y1; ++y) {
            for (size_t x = x0; x < x1; ++x) {
                const size_t i = (y * static_cast<size_t>(gl.width) + x) * 4;
                n += pixels[i] != unfocused[i] || pixels[i + 1] != unfocused[i + 1] ? 1 : 0;
            }
        }
        return n;
    };
    EXPECT_GT(differing(190, 401, 510, 406), 600);  // just above each face
    EXPECT_GT(differing(690, 401, 1010, 406), 600);
    EXPECT_EQ(differing(250, 320, 450, 380), 0);  // the faces themselves are as they were
    EXPECT_EQ(differing(40, 40, 150, 150), 0);
}

// A 2 x 2 picture: red and blue along the bottom row, green and transparent above.
std::shared_ptr<PixelBuffer> Checker() {
    auto picture = std::make_shared<PixelBuffer>(2, 2);
    picture->Set(0, 0, {1, 0, 0, 1});
    picture->Set(1, 0, {0, 0, 1, 1});
    picture->Set(0, 1, {0, 1, 0, 1});
    picture->Set(1, 1, {0, 0, 0, 0});
    return picture;
}

TEST_F(UiRendererTest, APictureStretchesOverItsRectRowsFromTheBottom) {
    Image* image = nullptr;
    Build([&image](Scene& scene) {
        image = &AddImage(scene, "Thumb", Box(200, 100, 400, 200), {1, 1, 1, 1});
        image->pixels = Checker();
        image->sprite = "circle";  // the picture wins over the sprite
    });
    Render(1280, 720);
    EXPECT_EQ(At(250, 150), kRed);
    EXPECT_EQ(At(550, 150), kBlue);
    EXPECT_EQ(At(250, 250), (Pixel{0, 255, 0}));
    EXPECT_EQ(At(550, 250), kGrey);  // a transparent pixel shows what is under it
    EXPECT_EQ(At(190, 150), kGrey);
    EXPECT_EQ(At(250, 310), kGrey);

    // A new picture in place of a dropped one is drawn afresh, even at the same address.
    auto solid = std::make_shared<PixelBuffer>(1, 1);
    solid->Set(0, 0, {0, 0, 1, 1});
    image->pixels = solid;
    Render(1280, 720);
    EXPECT_EQ(At(250, 150), kBlue);
    image->enabled = false;
    Render(1280, 720);
    EXPECT_EQ(At(250, 150), kGrey);
}

TEST_F(UiRendererTest, AnInconsistentPictureDrawsNothing) {
    Build([](Scene& scene) {
        auto broken = std::make_shared<PixelBuffer>(2, 2);
        broken->width = 3;  // no longer the size of its bytes
        AddImage(scene, "Broken", Box(200, 100, 400, 200), {1, 1, 1, 1}).pixels = broken;
    });
    Render(1280, 720);
    EXPECT_EQ(Changed(200, 100, 600, 300), 0);
}

// A panel popping in: its box and all it holds are laid out at full size and shown as one picture, scaled
// about the box's pivot, between what lies under it and over it.
TEST_F(UiRendererTest, ABoxGrowingInIsOnePictureScaledAboutItsPivot) {
    UiBox* card = nullptr;
    Image* between = nullptr;
    Build([&](Scene& scene) {
        AddImage(scene, "Under", Box(0, 0, 100, 100), kRedColour, 0);
        GameObject& box = scene.CreateObject("Card");
        card = &box.AddComponent<UiBox>();
        card->rect = {{0, 0}, {0.5f, 0.5f}, {640, 360}, {400, 400}};
        card->pictureScale = 0.5f;
        AddImage(scene, "Face", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}}, kBlueColour, 1)
            .Object()
            .SetParent(&box);
        AddImage(scene, "Mark", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20}}, kRedColour, 3)
            .Object()
            .SetParent(&box);
        between = &AddImage(scene, "Between", Box(1100, 600, 50, 50), kRedColour, 2);
        between->enabled = false;
        AddImage(scene, "Over", Box(1000, 100, 50, 50), kRedColour, 4);
    });
    ui.Prepare(*engine.ActiveScene(), 1280, 720);
    const std::optional<UiRenderer::Growth>& growing = ui.Growing();
    ASSERT_TRUE(growing.has_value());
    EXPECT_EQ(growing->first, UiRenderer::kQuadVertices);  // after Under's quad, before Over's
    EXPECT_EQ(growing->end, 3 * UiRenderer::kQuadVertices);
    EXPECT_EQ(growing->scale, 0.5f);
    EXPECT_EQ(growing->centre.x, 640);
    EXPECT_EQ(growing->centre.y, 360);
    EXPECT_EQ(ui.StillVertices(), 0);  // the frame before had none; never more than up to the growth

    FrameRenderer frames;
    std::string error;
    ASSERT_TRUE(frames.Init("#version 330 core", false, error)) << error;
    frames.Draw(*engine.ActiveScene(), 1280, 720);
    pixels = gl.Read();
    drawnScale = 1;
    EXPECT_EQ(At(640 + 90, 360), kBlue);   // inside the face at half size
    EXPECT_NE(At(640 + 150, 360), kBlue);  // inside it at full size only
    EXPECT_EQ(At(640, 360), kRed);         // the mark, over the face, in the same picture
    EXPECT_EQ(At(50, 50), kRed);
    EXPECT_EQ(At(1025, 125), kRed);

    // Something drawn between the box's own layers would split the picture: it all shows at full size.
    between->enabled = true;
    ui.Prepare(*engine.ActiveScene(), 1280, 720);
    EXPECT_FALSE(ui.Growing().has_value());
    card->pictureScale = 1;
    between->enabled = false;
    ui.Prepare(*engine.ActiveScene(), 1280, 720);
    EXPECT_FALSE(ui.Growing().has_value());
}

// A fade over a screen that stays: from the second frame in a row that changes, what lies under the fade is
// laid from a layer, within the rounding of the blends it folds into one.
TEST_F(UiRendererTest, WhatStaysUnderAFadeIsLaidFromALayer) {
    Image* fade = nullptr;
    Build([&fade](Scene& scene) {
        AddImage(scene, "Backdrop", Box(0, 0, 1280, 720), {0.2f, 0.3f, 0.4f, 1}, 0);
        for (int i = 0; i < 4; ++i) {
            AddImage(scene, "Plate", Box(100.0f + 50.0f * static_cast<float>(i), 100, 700, 400), {0.9f, 0.8f, 0.2f, 0.6f}, 1 + i);
        }
        fade = &AddImage(scene, "Fade", Box(0, 0, 1280, 720), {0, 0, 0, 0.9f}, 10);
    });
    FrameRenderer fast;
    FrameRenderer plain;
    std::string error;
    ASSERT_TRUE(fast.Init("#version 330 core", false, error)) << error;
    ASSERT_TRUE(plain.Init("#version 330 core", false, error)) << error;
    plain.SetShortcuts(false);
    for (int frame = 0; frame < 4; ++frame) {
        fade->color.a = 0.9f - 0.2f * static_cast<float>(frame);
        fast.Draw(*engine.ActiveScene(), 1280, 720);
        const std::vector<unsigned char> layered = gl.Read();
        plain.Draw(*engine.ActiveScene(), 1280, 720);
        const std::vector<unsigned char> full = gl.Read();
        ASSERT_EQ(layered.size(), full.size());
        int apart = 0;
        for (size_t i = 0; i < full.size(); ++i) {
            apart = std::max(apart, std::abs(int{layered[i]} - int{full[i]}));
        }
        EXPECT_LE(apart, 2) << "frame " << frame;
        EXPECT_EQ(fast.LayeredFrames(), frame) << "frame " << frame;
    }
    EXPECT_EQ(plain.LayeredFrames(), 0);
}

// The browser's WebGL 2 takes the same shaders with the ES version line.
TEST(UiRendererEsTest, TheSameShadersRunOnGlEs3) {
    OffscreenGl es;
    std::string why;
    IgnoreDriverAllocations(true);
    if (!es.Open(64, 64, true, why)) {
        es.Close();
        IgnoreDriverAllocations(false);
        GTEST_SKIP() << why;
    }
    {
        UiRenderer ui;
        std::string error;
        EXPECT_TRUE(ui.Init("#version 300 es", error)) << error;
        Engine engine;
        engine.RegisterScene("S", [](Scene& scene) {
            Image& image = scene.CreateObject("Dot").AddComponent<Image>();
            image.rect = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}};
            image.sprite = "circle";
            image.color = {0, 1, 0, 1};
            Text& label = scene.CreateObject("Label").AddComponent<Text>();
            label.text = "Ёж";
        });
        ASSERT_TRUE(engine.StartScene("S"));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ui.Prepare(*engine.ActiveScene(), 64, 64);
        ui.Draw();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const std::vector<unsigned char> pixels = es.Read();
        EXPECT_GT(pixels[(20 * 64 + 32) * 4 + 1], 200);  // inside the circle, below the label
        EXPECT_LT(pixels[(1 * 64 + 1) * 4 + 1], 20);     // the corner outside it
    }
    es.Close();
    IgnoreDriverAllocations(false);
}

TEST(UiRendererInitTest, AMissingFontFailsWithItsPath) {
    UiRenderer ui("/no/such/font.ttf");
    std::string error;
    EXPECT_FALSE(ui.Init("#version 330 core", error));
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos) << error;
}
}  // namespace
