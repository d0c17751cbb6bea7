/*
 * Checks the pure geometry behind the tank picture, with no painter involved. An extent in modules
 * is split into offsets for panels, roof strips and holes, while a projection turns module
 * coordinates into canvas points. The scale comes from the tank, canvas and margin, and the
 * dimension lines are then built from that projection together with the font size. Expected values
 * are mostly written out as formulas, so a changed constant shows up as a mismatch.
 */
#include "features/calculator/widgets/tank_3d_scene_geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace quorvalin;
namespace geometry = quorvalin::Tank3DSceneGeometry;

namespace {

TEST(Tank3DSceneGeometry, ScaleFitsTheTighterSideAndStaysWithinItsClamps)
{
    // The extent e is W + L + 1.21. The scale is the smaller of the width and height limits and is
    // then clamped to 2 and 350.
    const struct {
        const char *why;
        double w, l, h;
        QSizeF canvas;
        double margin;
        double scale;
    } rows[] = {
        // e = 5.21: sx = 1200 * 0.98 / (5.21 * c30) = 260.64..., sy = 900 * 0.98 / (2.605 + 2) = 191.53...
        {"height binds", 2, 2, 2, {1200, 900}, 0.02, 900 * 0.98 / (5.21 / 2 + 2)},
        // A flat, wide tank: the width binds. e = 41.21, sx = 1200 * 0.98 / (41.21 * c30).
        {"width binds", 20, 20, 4, {1200, 900}, 0.02, 1200 * 0.98 / (41.21 * geometry::kCos30)},
        {"never below 2", 20, 20, 4, {40, 30}, 0.05, 2.0},
        {"never above 350", 0.5, 0.5, 0.5, {4000, 4000}, 0.0, 350.0},
    };
    // The 40 x 30 canvas would give about 1.06 and is raised to 2; the 4000 x 4000 one would give
    // over 2000 and is cut to 350.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_NEAR(geometry::projectionFor(row.w, row.l, row.h, row.canvas, row.margin).scale, row.scale, 1e-9);
    }
}

TEST(Tank3DSceneGeometry, CornersProjectAroundTheCentredOrigin)
{
    // 2 x 3 x 2 on 1200 x 900 with a margin of 0.02: e = 6.21, sx = 218.66..., sy = 900 * 0.98 / 5.105.
    const geometry::Projection p = geometry::projectionFor(2, 3, 2, {1200, 900}, 0.02);
    const double s = 900 * 0.98 / (6.21 / 2 + 2);
    ASSERT_NEAR(p.scale, s, 1e-9);
    // The tank reaches 3 modules to the right of the origin and 2 to the left, so the origin moves
    // left by half the difference, 0.5 modules, to centre the outline.
    EXPECT_NEAR(p.originX, 600 - 0.5 * geometry::kCos30 * s, 1e-9);
    // The outline reaches 2 s above the origin and (2 + 3) / 2 = 2.5 s below it; this puts its
    // middle at half the canvas height.
    EXPECT_NEAR(p.originY, (900 + 2 * s - 2.5 * s) / 2, 1e-9);

    const struct {
        const char *corner;
        double x, y, z;
        QPointF expected;
    } corners[] = {
        {"hidden back corner", 0, 0, 0, {p.originX, p.originY}},
        {"lowest point", 2, 3, 0, {p.originX + geometry::kCos30 * s, p.originY + 2.5 * s}},
        {"right corner, on the roof", 0, 3, 2, {p.originX + 3 * geometry::kCos30 * s, p.originY + 1.5 * s - 2 * s}},
        {"left corner", 2, 0, 0, {p.originX - 2 * geometry::kCos30 * s, p.originY + s}},
    };
    // x moves a point left and down, y right and down, z straight up. One unit along x or y goes
    // cos 30 sideways and a half down.
    for (const auto &corner : corners) {
        SCOPED_TRACE(corner.corner);
        const QPointF projected = p.project(corner.x, corner.y, corner.z);
        EXPECT_NEAR(projected.x(), corner.expected.x(), 1e-9);
        EXPECT_NEAR(projected.y(), corner.expected.y(), 1e-9);
    }
    // The outline is centred: the left and right corners are as far from the middle.
    EXPECT_NEAR(600 - p.project(2, 0, 0).x(), p.project(0, 3, 0).x() - 600, 1e-9);
}

TEST(Tank3DSceneGeometry, OffsetsDivideExtentsIntoModulesAndTheRoofIntoDoubleStrips)
{
    const struct {
        double extent;
        std::vector<double> modules;
        std::vector<double> roof;
        double trailing;
    } rows[] = {
        {0, {0}, {0}, 1},
        {0.5, {0, 0.5}, {0, 0.5}, 0.5},
        {1, {0, 1}, {0, 1}, 1},
        {1.5, {0, 1, 1.5}, {0, 1.5}, 0.5},
        {2, {0, 1, 2}, {0, 2}, 1},
        {2.5, {0, 1, 2, 2.5}, {0, 2, 2.5}, 0.5},
        {3, {0, 1, 2, 3}, {0, 2, 3}, 1},
        {3.5, {0, 1, 2, 3, 3.5}, {0, 2, 3.5}, 0.5},
        {4, {0, 1, 2, 3, 4}, {0, 2, 4}, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.extent);
        EXPECT_EQ(geometry::moduleOffsets(row.extent), row.modules);
        EXPECT_EQ(geometry::roofAxisOffsets(row.extent), row.roof);
        EXPECT_DOUBLE_EQ(geometry::trailingCellSize(row.modules), row.trailing);
    }
    // Unusable extents give the single offset 0, the same as an empty extent, so callers always
    // have a first element.
    EXPECT_EQ(geometry::moduleOffsets(-1), std::vector<double>{0});
    EXPECT_EQ(geometry::moduleOffsets(std::numeric_limits<double>::quiet_NaN()), std::vector<double>{0});
}

TEST(Tank3DSceneGeometry, HolesShareTheirCornersAndSpreadEvenly)
{
    const struct {
        double modules;
        int holes;
    } rows[] = {{0, 0}, {0.01, 0}, {0.5, 4}, {0.995, 8}, {1, 8}, {1.5, 11}, {2, 15}, {2.5, 18}, {3, 22}};
    // A full module has 8 holes and a half one 4, and neighbours share the hole at their joint:
    // 1.5 gives 8 + 4 - 1 = 11, and 3 gives 3 * 8 - 2 = 22.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.modules);
        EXPECT_EQ(geometry::holeCountForEdgeLength(row.modules), row.holes);
    }
    EXPECT_EQ(geometry::holeFractions(0), std::vector<double>{});
    // A single hole has no gap to divide the edge by, so it sits in the middle; five holes have
    // four gaps of 0.25.
    EXPECT_EQ(geometry::holeFractions(1), std::vector<double>{0.5});
    EXPECT_EQ(geometry::holeFractions(5), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
}

TEST(Tank3DSceneGeometry, SmallPicturesFlattenPanelsAndPullTheLettersIn)
{
    EXPECT_TRUE(geometry::isFlatPanel(1, 11.99));
    // The limit itself counts as wide enough: exactly 12 units is not flat.
    EXPECT_FALSE(geometry::isFlatPanel(1, 12));
    EXPECT_TRUE(geometry::isFlatPanel(0.5, 20)); // a half module at 20 per module is 10 wide

    // k = s * 1.1 * c30 * 0.32 / (2.3 * f), at most 1.
    EXPECT_NEAR(geometry::dimensionShiftFactor(20, 36), 20 * 1.1 * geometry::kCos30 * 0.32 / (2.3 * 36), 1e-12);
    // The formula gives about 3.3 and is capped at 1. The font size 0 below also yields 1 instead
    // of dividing by zero.
    EXPECT_DOUBLE_EQ(geometry::dimensionShiftFactor(350, 14), 1.0);
    EXPECT_DOUBLE_EQ(geometry::dimensionShiftFactor(20, 0), 1.0);
}

TEST(Tank3DSceneGeometry, DimensionLinesStandBesideTheWallsWithTheirLettersMovedAside)
{
    const geometry::Projection p = geometry::projectionFor(2, 3, 2, {1200, 900}, 0.02);
    const double f = 36;
    const double k = geometry::dimensionShiftFactor(p.scale, f);
    const std::vector<geometry::DimensionLine> lines = geometry::dimensionLines(p, 2, 3, 2, f);
    // Checked before the loop because lines and the expected rows are indexed together, and both
    // hold three.
    ASSERT_EQ(lines.size(), 3u);

    // The b and a lines stand 0.55 modules off the tank, at 3 + 0.55 and 2 + 0.55, and shift
    // sideways by 1.15 f k. With k about 0.64 that is roughly 26 units. The h line runs from 0.35
    // to 2 + 0.3 and its shift does not depend on k.
    const struct {
        QString letter;
        QPointF from, to;
    } expected[] = {
        {QStringLiteral("b"), p.project(0, 3.55, 0) + QPointF(-1.15 * f * k, 0), p.project(2, 3.55, 0) + QPointF(-1.15 * f * k, 0)},
        {QStringLiteral("a"), p.project(2.55, 0, 0) + QPointF(1.15 * f * k, 0), p.project(2.55, 3, 0) + QPointF(1.15 * f * k, 0)},
        {QStringLiteral("h"), p.project(0, 3.55, 0.35) + QPointF(2 - 0.575 * f, 0), p.project(0, 3.55, 2.3) + QPointF(2 - 0.575 * f, 0)},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(expected[i].letter.toStdString());
        EXPECT_EQ(lines[i].letter, expected[i].letter);
        EXPECT_NEAR(lines[i].from.x(), expected[i].from.x(), 1e-9);
        EXPECT_NEAR(lines[i].from.y(), expected[i].from.y(), 1e-9);
        EXPECT_NEAR(lines[i].to.x(), expected[i].to.x(), 1e-9);
        EXPECT_NEAR(lines[i].to.y(), expected[i].to.y(), 1e-9);
    }

    // The upright line's ticks are horizontal, 0.33 f to either side of each end.
    const auto ticks = lines[2].ticks(0.33 * f);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_NEAR(ticks[0].first.y(), lines[2].from.y(), 1e-9);
    // Each tick spans both sides of the line, 2 * 0.33 * 36 = 23.76 units in total.
    EXPECT_NEAR(ticks[0].second.x() - ticks[0].first.x(), 2 * 0.33 * f, 1e-9);
    // A line whose ends coincide has no direction, so no perpendicular tick can be made for it.
    const geometry::DimensionLine point{QStringLiteral("b"), {5, 5}, {5, 5}};
    EXPECT_TRUE(point.ticks(3).empty());
}

} // namespace
