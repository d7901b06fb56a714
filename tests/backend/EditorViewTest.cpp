/*
 * Checks that EditorView's mapping between window pixels and board points agrees with
 * ViewProjection, built from the same camera, and that the view stays within its limits. The first
 * test projects a board point to a pixel and asks EditorView both for the pixel of that point and
 * for the cell under that pixel. The second checks the whole board at the starting zoom, then
 * pushes pan and zoom past their ends.
 */
#include <gtest/gtest.h>

#include "backend/gl/ViewProjection.h"
#include "ui/EditorScreen.h"
#include "ui/EditorView.h"

// The editor's camera and its mapping of window pixels to cells agree with what the renderer draws, on
// every window shape, zoomed and panned.
TEST(EditorViewTest, WhatTheRendererDrawsAtAPixelIsTheCellThePointerPicksThere) {
    struct Case {
        Vec2 window;
        // Lowest corner, then size: in the first case y runs from 136 to 136 + 344 = 480 of 720.
        ScreenRect free;
        float zoom;
        Vec2 centre;
    };
    for (const Case& c : {Case{{1280, 720}, {{0, 136}, {1280, 344}}, 1, {32, 24}},
                          Case{{1280, 720}, {{270, 94}, {1010, 626}}, 1, {32, 24}},
                          Case{{390, 844}, {{0, 80}, {390, 440}}, 1, {32, 24}},
                          Case{{844, 390}, {{500, 60}, {344, 240}}, 2.5f, {10, 40}},
                          Case{{1024, 768}, {{0, 0}, {1024, 768}}, 4, {60, 3}}}) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y << " zoom " << c.zoom);
        EditorView view(c.window, c.free, EditorScreen::kRelief);
        view.SetZoom(c.zoom);
        view.SetCentre(c.centre);
        const ViewProjection drawn(view.Camera(), static_cast<int>(c.window.x), static_cast<int>(c.window.y));
        // Points start from the view's own centre, not the requested one, so the check holds even
        // if SetCentre adjusts its argument.
        for (const Vec2 point : {view.Centre(), Vec2{view.Centre().x + 3.3f, view.Centre().y - 2.6f}}) {
            const auto pixel = drawn.ToPixels({point.x, EditorScreen::kRelief, point.y});
            ASSERT_TRUE(pixel);
            EXPECT_NEAR(pixel->x, view.PixelOf(point).x, 0.5f);
            EXPECT_NEAR(pixel->y, view.PixelOf(point).y, 0.5f);
            // Truncation gives the cell: from centre {32, 24} the second point is {35.3, 21.4},
            // cell (35, 21).
            const Cell cell{static_cast<int>(point.x), static_cast<int>(point.y)};
            EXPECT_EQ(view.CellAt(*pixel), cell);
        }
    }
}

TEST(EditorViewTest, TheWholeBoardFitsBetweenTheBarsAndAZoomedViewStaysOverTheBoard) {
    EditorView view({390, 844}, {{0, 100}, {390, 400}}, EditorScreen::kRelief);
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{64, 48}}) {
        const Vec2 at = view.PixelOf(corner);
        EXPECT_GE(at.x, 0);
        EXPECT_LE(at.x, 390);
        EXPECT_GE(at.y, 100);
        EXPECT_LE(at.y, 500);
    }
    EXPECT_FALSE(view.CellAt({195, 90})) << "under the footer";
    view.SetZoom(3);
    // Far larger than the board, so only the limit on panning decides where the view stops.
    view.Pan({100000, 100000});
    const Vec2 corner = view.PixelOf({0, 0});
    EXPECT_LE(corner.x, 0.01f) << "panned no further than the board's edge";
    EXPECT_LE(corner.y, 100.01f);
    view.SetZoom(100);
    EXPECT_EQ(view.Zoom(), EditorView::kMaxZoom);
}
