/*
 * Checks the isometric tank picture mostly through the scene the painter computes, and compares
 * pixels only for inputs that must draw nothing. A scene holds two walls of panels, the roof
 * panels and the dimension lines, all placed by one projection. Wall panels do not carry their own
 * details: each refers by index to a stamp recorded once per cell size, which is moved to the
 * panel's first corner. The helpers build inputs in module units and pull columns, strips and rows
 * back out of a scene, so the tests can compare plain lists of numbers.
 */
#include "features/calculator/widgets/tank_3d_painter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

using namespace quorvalin;
namespace geometry = quorvalin::Tank3DSceneGeometry;

namespace {

using PainterTestScene = Tank3DPainterScene;

constexpr double kPainterTestNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPainterTestInf = std::numeric_limits<double>::infinity();
// Elements QPainterPath::addEllipse adds per dot: a move and four cubic curves of three each.
constexpr int kPainterTestEllipseElements = 13;

// Extents are in modules, not millimetres. The defaults give a 2 % margin and a label font of 36,
// which the label box test relies on when it computes with 36.
Tank3DPainter::Inputs painterTestTank(double w, double l, double h, double margin = 0.02, double font = 36)
{
    Tank3DPainter::Inputs inputs;
    inputs.widthModules = w;
    inputs.lengthModules = l;
    inputs.heightModules = h;
    inputs.marginPercent = margin;
    inputs.labelFontSize = font;
    return inputs;
}

const PainterTestScene::Wall &painterTestWall(const PainterTestScene &scene, Tank3DWallFace face)
{
    // Index 0 is the right-hand wall and index 1 the left-hand one, so a change in the order of
    // scene.walls has to be followed here.
    return scene.walls[face == Tank3DWallFace::Right ? 0 : 1];
}

// Cell widths of a wall, column by column, as they appear along its bottom row.
std::vector<double> painterTestBottomRowWidths(const PainterTestScene::Wall &wall)
{
    std::vector<double> widths;
    // Panels whose bottom is exactly 0 form the lowest row. The exact comparison holds because row
    // offsets are multiples of 0.5, which a double stores without error.
    for (const PainterTestScene::Panel &panel : wall.panels)
        if (panel.bottom == 0.0)
            widths.push_back(panel.width);
    return widths;
}

std::vector<std::pair<double, double>> painterTestStrips(const PainterTestScene &scene)
{
    // Several roof panels share one strip, so the set removes the repeats and also sorts the
    // strips by x0. The result does not depend on the order in which the panels were made.
    std::set<std::pair<double, double>> strips;
    for (const PainterTestScene::RoofPanel &panel : scene.roofPanels)
        strips.insert({panel.x0, panel.x1});
    return {strips.begin(), strips.end()};
}

std::vector<std::pair<double, double>> painterTestRowsOfStrip(const PainterTestScene &scene, double x0)
{
    std::vector<std::pair<double, double>> rows;
    // Picks the strip by an exact x0, which works for the half-module offsets in use. The rows
    // keep the order of scene.roofPanels, so the callers check that order too.
    for (const PainterTestScene::RoofPanel &panel : scene.roofPanels)
        if (panel.x0 == x0)
            rows.push_back({panel.y0, panel.y1});
    return rows;
}

void expectPainterPointNear(QPointF actual, QPointF expected, const char *what)
{
    // The tolerance is absolute and in canvas units; it absorbs rounding from different but
    // equivalent ways to compute a point.
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

TEST(Tank3DPainter, BadExtentsOrAnEmptyCanvasDrawNothingAndDoNotFail)
{
    const struct {
        const char *why;
        Tank3DPainter::Inputs inputs;
        QSizeF canvas;
    } rows[] = {
        {"no width", painterTestTank(0, 2, 2), {600, 400}},
        {"negative length", painterTestTank(2, -1, 2), {600, 400}},
        {"height not a number", painterTestTank(2, 2, kPainterTestNaN), {600, 400}},
        {"infinite width", painterTestTank(kPainterTestInf, 2, 2), {600, 400}},
        {"margin not a number", painterTestTank(2, 2, 2, kPainterTestNaN), {600, 400}},
        {"no canvas width", painterTestTank(2, 2, 2), {0, 400}},
        {"canvas height not a number", painterTestTank(2, 2, 2), {600, kPainterTestNaN}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_TRUE(Tank3DPainter::scene(row.inputs, row.canvas).empty);
        QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so both images must be filled before they can be
        // compared.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        Tank3DPainter::paint(painter, row.canvas, row.inputs);
        // The painter is ended before the comparison so that everything it drew has reached the
        // image.
        painter.end();
        QImage untouched(60, 40, QImage::Format_ARGB32_Premultiplied);
        untouched.fill(Qt::transparent);
        EXPECT_EQ(image, untouched);
    }
}

TEST(Tank3DPainter, ACubeOfTwoShowsFourPressedPanelsPerWallAndOneDoubleRoofStrip)
{
    const PainterTestScene scene = Tank3DPainter::scene(painterTestTank(2, 2, 2), {1200, 900});
    ASSERT_FALSE(scene.empty);
    for (const PainterTestScene::Wall &wall : scene.walls) {
        // Two columns by two rows. The assertion stops the test here, before the loop can pass by
        // running over too few panels.
        ASSERT_EQ(wall.panels.size(), 4u);
        for (const PainterTestScene::Panel &panel : wall.panels) {
            EXPECT_FALSE(panel.flat);
            EXPECT_GE(panel.stamp, 0);
            // The frame, the inner outline twice, four slopes and three slope edges.
            EXPECT_EQ(panel.body.size(), 10u);
        }
        // With whole extents the last cell of a row or column is a full module too, so each stamp
        // of the wall has full size.
        for (const Tank3DPainterStamp &stamp : wall.stamps) {
            // Two stars, the boss, its ring, four slots and the four slot lines.
            EXPECT_EQ(stamp.shapes.size(), 12u);
            // 8 holes along the bottom and 8 on each side make 24, hence 24 * 13 = 312 path
            // elements; counting elements is a way to count dots that were merged into one path.
            EXPECT_EQ(stamp.holes.elementCount(), 24 * kPainterTestEllipseElements);
        }
    }
    // A width of 2 fits in one strip of two modules, which is then cut along the length into rows
    // of one module.
    EXPECT_EQ(painterTestStrips(scene), (std::vector<std::pair<double, double>>{{0, 2}}));
    EXPECT_EQ(painterTestRowsOfStrip(scene, 0), (std::vector<std::pair<double, double>>{{0, 1}, {1, 2}}));

    std::vector<QString> letters;
    for (const PainterTestScene::Dimension &dimension : scene.dimensions)
        letters.push_back(dimension.line.letter);
    EXPECT_EQ(letters, (std::vector<QString>{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("h")}));
}

TEST(Tank3DPainter, LettersNeverShowNumbersAndTheirBoxesFitTheText)
{
    // Covers a tank with half modules, a small one, and two large ones where the scale and so the
    // room beside the walls is small.
    for (const double size : {1.5, 2.0, 12.5, 40.0}) {
        SCOPED_TRACE(size);
        const PainterTestScene scene = Tank3DPainter::scene(painterTestTank(size, size, size), {900, 700});
        // The loop below indexes three entries without a bounds check, so a different count has to
        // end the test here.
        ASSERT_EQ(scene.dimensions.size(), 3u);
        const QString letters[] = {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("h")};
        for (std::size_t i = 0; i < 3; ++i) {
            const PainterTestScene::Dimension &dimension = scene.dimensions[i];
            EXPECT_EQ(dimension.line.letter, letters[i]);
            // Centred on the line's midpoint, wider and higher than the letter by 1.1 f and 0.45 f.
            expectPainterPointNear(dimension.labelRect.center(), dimension.line.midpoint(), "box centre");
            // The padding alone is 1.1 * 36 = 39.6, so a wider box proves that the letter's own
            // width was added.
            EXPECT_GT(dimension.labelRect.width(), 1.1 * 36);
            // 0.45 * 36 = 16.2 of padding plus at least 0.9 * 36 = 32.4 for the text: the box must
            // be higher than 48.6.
            EXPECT_GT(dimension.labelRect.height(), 0.45 * 36 + 36 * 0.9);
        }
    }
    // Without a usable font size the lines stay and the boxes go.
    const PainterTestScene unlettered = Tank3DPainter::scene(painterTestTank(2, 2, 2, 0.02, 0), {1200, 900});
    ASSERT_EQ(unlettered.dimensions.size(), 3u);
    // No text size means no box can be fitted, yet the stroke checked next must still be there.
    EXPECT_TRUE(unlettered.dimensions[0].labelRect.isEmpty());
    EXPECT_FALSE(unlettered.dimensions[0].stroke.path.isEmpty());
}

TEST(Tank3DPainter, AHalfModuleGivesTrailingCellsWithTheirOwnDetailsAndHoles)
{
    // W 2.5, L 3, H 2.5: the right-hand wall has columns 1, 1, 0.5 and a top row half high.
    const PainterTestScene scene = Tank3DPainter::scene(painterTestTank(2.5, 3, 2.5), {1200, 900});
    const PainterTestScene::Wall &right = painterTestWall(scene, Tank3DWallFace::Right);
    EXPECT_EQ(painterTestBottomRowWidths(right), (std::vector<double>{1, 1, 0.5}));
    // Three columns by three rows: the height of 2.5 splits into 1, 1 and 0.5 just as the width
    // does.
    ASSERT_EQ(right.panels.size(), 9u);

    // The stamp index encodes which sides are halved: 1 for a half column, 2 for a half row and 3
    // for both. A half edge has 4 holes where a full one has 8.
    const struct {
        const char *cell;
        int stamp;
        double width, height;
        int bottomHoles, sideHoles;
    } stamps[] = {
        {"full", 0, 1, 1, 8, 8},
        {"half column", 1, 0.5, 1, 4, 8},
        {"half row", 2, 1, 0.5, 8, 4},
        {"half corner", 3, 0.5, 0.5, 4, 4},
    };
    for (const auto &row : stamps) {
        SCOPED_TRACE(row.cell);
        const Tank3DPainterStamp &stamp = right.stamps[static_cast<std::size_t>(row.stamp)];
        EXPECT_DOUBLE_EQ(stamp.cellWidth, row.width);
        EXPECT_DOUBLE_EQ(stamp.cellHeight, row.height);
        EXPECT_EQ(stamp.bottomHoleCount, row.bottomHoles);
        EXPECT_EQ(stamp.startHoleCount, row.sideHoles);
        EXPECT_EQ(stamp.endHoleCount, row.sideHoles);
        // Bottom holes plus both sides. The half column gives 4 + 2 * 8 = 20 dots, the half corner
        // 4 + 2 * 4 = 12.
        EXPECT_EQ(stamp.holes.elementCount(), (row.bottomHoles + 2 * row.sideHoles) * kPainterTestEllipseElements);
    }
    // Each panel carries the stamp of its own size.
    for (const PainterTestScene::Panel &panel : right.panels) {
        // Must come before the lookup: a flat panel has the stamp -1, which would turn into a huge
        // index when cast.
        ASSERT_GE(panel.stamp, 0);
        const Tank3DPainterStamp &stamp = right.stamps[static_cast<std::size_t>(panel.stamp)];
        EXPECT_DOUBLE_EQ(stamp.cellWidth, panel.width) << panel.start << "," << panel.bottom;
        EXPECT_DOUBLE_EQ(stamp.cellHeight, panel.height) << panel.start << "," << panel.bottom;
    }
    // The left-hand wall runs along A = 3: whole columns.
    EXPECT_EQ(painterTestBottomRowWidths(painterTestWall(scene, Tank3DWallFace::Left)), (std::vector<double>{1, 1, 1}));
}

TEST(Tank3DPainter, HolesSitInsetAlongTheBottomAndSidesButNeverOnTop)
{
    // Canvas units per module, chosen by hand because a stamp is recorded without a scene.
    const double s = 100;
    for (const Tank3DWallFace face : {Tank3DWallFace::Right, Tank3DWallFace::Left}) {
        SCOPED_TRACE(face == Tank3DWallFace::Right ? "right" : "left");
        const Tank3DPanelShades shades = Tank3DPanelShades::of(Qt::gray, false);
        // A half row cell, 1 wide and 0.5 high, so 8 holes go along the bottom and 4 up each side.
        const Tank3DPainterStamp stamp =
            Tank3DPainterStamp::record(face, 1.0, 0.5, s, shades, Tank3DScenePalette::of(false, false), false);
        // The inset is 0.025 of the smaller side, here 0.0125 modules or 1.25 canvas units at this
        // scale.
        const double i = 0.025 * 0.5;
        const auto local = [&](double u, double v) { return Tank3DPainterStamp::localPoint(face, s, u, v); };
        // The inset applies across the edge only. Along the edge the holes run from end to end, so
        // the first and last bottom holes sit at u = 0 and u = 1.
        EXPECT_TRUE(stamp.holes.contains(local(0, i))) << "first bottom hole";
        EXPECT_TRUE(stamp.holes.contains(local(1, i))) << "last bottom hole";
        EXPECT_TRUE(stamp.holes.contains(local(i, 0.5))) << "top of the start edge";
        // Four holes divide the side into three gaps, so the second lies at a third of the height,
        // 0.5 / 3.
        EXPECT_TRUE(stamp.holes.contains(local(1 - i, 0.5 / 3))) << "second hole of the end edge";
        EXPECT_FALSE(stamp.holes.contains(local(0.5, 0.5 - i))) << "the top edge has no holes";
        EXPECT_FALSE(stamp.holes.contains(local(0.5, 0.25))) << "nor the middle";
        // A dot is 1.1 canvas units in radius at any scale.
        EXPECT_NEAR(stamp.holes.boundingRect().width(),
                    std::abs(local(1, 0).x() - local(0, 0).x()) + 2.2, 1e-6);
    }
}

TEST(Tank3DPainter, DetailsStayInsideTheirPanelWhateverItsProportions)
{
    const double s = 100;
    const Tank3DPanelShades shades = Tank3DPanelShades::of(Qt::gray, false);
    const Tank3DScenePalette palette = Tank3DScenePalette::of(false, false);
    const struct {
        // The four cell sizes a wall can contain when its extents come in half modules.
        double width, height;
    } cells[] = {{1, 1}, {0.5, 1}, {1, 0.5}, {0.5, 0.5}};
    for (const Tank3DWallFace face : {Tank3DWallFace::Right, Tank3DWallFace::Left}) {
        for (const auto &cell : cells) {
            SCOPED_TRACE(testing::Message() << (face == Tank3DWallFace::Right ? "right " : "left ") << cell.width
                                            << " by " << cell.height);
            const Tank3DPainterStamp stamp =
                Tank3DPainterStamp::record(face, cell.width, cell.height, s, shades, palette, false);
            const auto local = [&](double u, double v) { return Tank3DPainterStamp::localPoint(face, s, u, v); };
            // The cell's outline as projected on this face, a parallelogram rather than a
            // rectangle, so a plain bounding box would accept points outside it.
            QPainterPath panel;
            panel.addPolygon(QPolygonF({local(0, 0), local(cell.width, 0), local(cell.width, cell.height),
                                        local(0, cell.height)}));
            panel.closeSubpath();
            for (const Tank3DPainterShape &shape : stamp.shapes)
                for (int element = 0; element < shape.path.elementCount(); ++element)
                    EXPECT_TRUE(panel.contains(QPointF(shape.path.elementAt(element))))
                        << "a detail point leaves the panel";
            // The stars reach 0.38 + 0.08 of the cell each way from its middle.
            const QPointF middle = local(cell.width / 2, cell.height / 2);
            // The first shape of a stamp is a star, and its bounds must enclose the centre of the
            // cell.
            const QRectF star = stamp.shapes[0].path.boundingRect();
            EXPECT_TRUE(star.contains(middle));
        }
    }
}

TEST(Tank3DPainter, PanelsAndTheirStampsLieOnTheirFaces)
{
    // A half module in the width only, so the right-hand wall gets a narrow last column while the
    // left-hand wall and the rows stay whole.
    const double w = 2.5, l = 3, h = 2;
    const PainterTestScene scene = Tank3DPainter::scene(painterTestTank(w, l, h), {1200, 900});
    const geometry::Projection &p = scene.projection;
    const double s = p.scale;
    // Holds one projection per face behind a common signature, so one loop serves both walls. The
    // lambdas capture nothing, which lets them convert to plain function pointers; each ignores
    // the extent it does not need.
    const struct {
        Tank3DWallFace face;
        QPointF (*global)(const geometry::Projection &, double, double, double, double);
    } faces[] = {
        {Tank3DWallFace::Right,
         [](const geometry::Projection &q, double, double length, double along, double up) { return q.project(along, length, up); }},
        {Tank3DWallFace::Left,
         [](const geometry::Projection &q, double width, double, double along, double up) { return q.project(width, along, up); }},
    };
    for (const auto &face : faces) {
        SCOPED_TRACE(face.face == Tank3DWallFace::Right ? "right" : "left");
        const auto at = [&](double along, double up) { return face.global(p, w, l, along, up); };
        for (const PainterTestScene::Panel &panel : painterTestWall(scene, face.face).panels) {
            // The corners are read by index: they start at the bottom start corner, go along the
            // bottom and then back along the top.
            ASSERT_EQ(panel.corners.size(), 4);
            expectPainterPointNear(panel.corners[0], at(panel.start, panel.bottom), "P0");
            expectPainterPointNear(panel.corners[1], at(panel.start + panel.width, panel.bottom), "P1");
            expectPainterPointNear(panel.corners[2], at(panel.start + panel.width, panel.bottom + panel.height), "P2");
            expectPainterPointNear(panel.corners[3], at(panel.start, panel.bottom + panel.height), "P3");
            // The relief's inner outline is inset by 0.05 of the smaller side.
            const double d = 0.05 * std::min(panel.width, panel.height);
            expectPainterPointNear(panel.body[1].path.elementAt(0), at(panel.start + d, panel.bottom + d), "I0");
            // A stamp moved to P0 lands where the face's own projection puts the point.
            const QPointF moved = panel.corners[0] + Tank3DPainterStamp::localPoint(face.face, s, 0.3, 0.7);
            expectPainterPointNear(moved, at(panel.start + 0.3, panel.bottom + 0.7), "stamped point");
        }
    }
}

TEST(Tank3DPainter, NarrowPanelsAreDrawnFlatWithoutDetails)
{
    // With the margin 0 and a wide canvas the height binds: s = Ch / ((W + L + 1.21) / 2 + H).
    const auto canvasFor = [](double w, double l, double h, double scale) {
        // Solves that formula for the canvas height. For 2.5 x 2 x 3 the divisor is 5.71 / 2 + 3 =
        // 5.855, so a scale of 20 needs a height of 117.1; the width of 5000 is far too large to
        // bind.
        return QSizeF(5000, scale * ((w + l + 1.21) / 2 + h));
    };
    // The wall has 3 columns by 3 rows. At a scale of 20 a half column is 10 units wide and falls
    // under the limit of 12, so its 3 panels are flat and the other 6 are not; at 30 it is 15
    // wide.
    const struct {
        const char *why;
        double scale;
        int flatRightPanels;
        int detailedRightPanels;
    } rows[] = {
        {"every module under 12 units", 11.9, 9, 0},
        {"half column under 12 units, whole ones above", 20, 3, 6},
        {"everything wide enough", 30, 0, 9},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        const PainterTestScene scene = Tank3DPainter::scene(painterTestTank(2.5, 2, 3, 0), canvasFor(2.5, 2, 3, row.scale));
        // Makes sure the canvas really produced the wanted scale; otherwise the counts below would
        // be tested at the wrong size.
        ASSERT_NEAR(scene.projection.scale, row.scale, 1e-9);
        int flat = 0;
        int detailed = 0;
        for (const PainterTestScene::Panel &panel : painterTestWall(scene, Tank3DWallFace::Right).panels) {
            if (panel.flat) {
                ++flat;
                // -1 means that no stamp is drawn, so code that uses the index must check it
                // first.
                EXPECT_EQ(panel.stamp, -1);
                // The outline in the soft edge colour and the small inset outline in shade.
                ASSERT_EQ(panel.body.size(), 2u);
                EXPECT_EQ(panel.body[0].stroke.color(), Tank3DScenePalette::of(false, false).softEdge);
            } else {
                ++detailed;
            }
        }
        EXPECT_EQ(flat, row.flatRightPanels);
        EXPECT_EQ(detailed, row.detailedRightPanels);
    }
}

TEST(Tank3DPainter, RoofStripsAreTwoModulesWideWithNarrowStripsInDoubleRows)
{
    using Spans = std::vector<std::pair<double, double>>;
    // A last strip of 1 or less gets rows two modules long, as with W 3 and W 2.5. At W 3.5 the
    // last strip is 1.5 wide and keeps rows of one module.
    const struct {
        double w, l;
        Spans strips;
        std::vector<Spans> rows;
    } cases[] = {
        {2, 3, {{0, 2}}, {{{0, 1}, {1, 2}, {2, 3}}}},
        {3, 3, {{0, 2}, {2, 3}}, {{{0, 1}, {1, 2}, {2, 3}}, {{0, 2}, {2, 3}}}},
        {3.5, 3, {{0, 2}, {2, 3.5}}, {{{0, 1}, {1, 2}, {2, 3}}, {{0, 1}, {1, 2}, {2, 3}}}},
        {2.5, 3.5, {{0, 2}, {2, 2.5}}, {{{0, 1}, {1, 2}, {2, 3}, {3, 3.5}}, {{0, 2}, {2, 3.5}}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "W " << c.w << " L " << c.l);
        const PainterTestScene scene = Tank3DPainter::scene(painterTestTank(c.w, c.l, 2), {1200, 900});
        // Has to match before the loop, which uses each expected strip's start to find its rows.
        ASSERT_EQ(painterTestStrips(scene), c.strips);
        for (std::size_t strip = 0; strip < c.strips.size(); ++strip)
            EXPECT_EQ(painterTestRowsOfStrip(scene, c.strips[strip].first), c.rows[strip]) << "strip " << strip;
    }
}

TEST(Tank3DPainter, RoofPanelsAreShadedOnScreenAndFlatInPrint)
{
    Tank3DPainter::Inputs screen = painterTestTank(2, 2, 2);
    // A copy of the screen inputs, so the two scenes differ only in the flags set next.
    Tank3DPainter::Inputs print = screen;
    print.printMode = true;
    print.isDark = true; // ignored in print
    const PainterTestScene onScreen = Tank3DPainter::scene(screen, {1200, 900});
    const PainterTestScene printed = Tank3DPainter::scene(print, {1200, 900});
    ASSERT_FALSE(onScreen.roofPanels.empty());
    // The fill style separates the two modes: a gradient on screen, one solid colour in print.
    EXPECT_EQ(onScreen.roofPanels[0].shape.fill.style(), Qt::LinearGradientPattern);
    EXPECT_EQ(printed.roofPanels[0].shape.fill.style(), Qt::SolidPattern);
    EXPECT_EQ(printed.roofPanels[0].shape.fill.color(), QColor(QStringLiteral("#E8EDF2")));
    // Stroke widths are canvas units: the same on a small and on a large picture.
    const PainterTestScene small = Tank3DPainter::scene(screen, {300, 220});
    EXPECT_DOUBLE_EQ(small.walls[0].panels[0].body[0].stroke.widthF(), 1.5);
    EXPECT_DOUBLE_EQ(onScreen.walls[0].panels[0].body[0].stroke.widthF(), 1.5);
    // Print uses the heavier dimension line, 1.4 units wide, which comes from the print palette.
    EXPECT_DOUBLE_EQ(printed.dimensions[0].stroke.stroke.widthF(), 1.4);
}

} // namespace
