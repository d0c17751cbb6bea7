/*
 * Draws an isometric view of a modular tank in two steps. scene turns the inputs and canvas size
 * into finished shapes: a projection first, then two walls, the roof and the dimension lines, all
 * placed through that projection. paintScene then only replays those shapes in order, so later
 * ones cover earlier ones. Panel details are recorded as stamps, up to four sizes per wall, and
 * moved into place for each panel.
 */
#include "features/calculator/widgets/tank_3d_painter.h"

#include "features/calculator/widgets/tank_3d_scene_palette.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {

namespace geometry = Tank3DSceneGeometry;
using TankScene = Tank3DPainterScene;

// Tolerance, in modules, for comparing strip widths that come from subtracting offsets.
constexpr double kTankPainterEpsilon = 0.01;

QColor painterAlpha(QColor colour, double opacity)
{
    // Replaces the colour's alpha rather than multiplying it.
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

QPen painterPen(const QColor &colour, double width)
{
    QPen pen(colour, width);
    // Round joins and caps keep sharp corners of the slanted panels from growing spikes.
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

QPainterPath tankClosedPath(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    // addPolygon leaves the outline open; closing it gives the stroke its last side and a proper
    // join at the first point.
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

bool tankPositiveFinite(double value)
{
    // Rejects NaN and infinity as well as zero and negative values.
    return std::isfinite(value) && value > 0.0;
}

// The strokes and paints one paint shares.
struct TankPainterPaints {
    // Outlines panels with sloped rims; flat panels and the roof use softEdge instead.
    QPen edge;
    QPen softEdge;
    QPen highlight;
    QPen shadow;
};

// A point of a wall panel: u along the face from the panel's start, v up from its bottom.
struct TankWallFrame {
    Tank3DWallFace face;
    // Not owned: it points at the scene's projection, and the frame is used only while a wall is
    // being built.
    const geometry::Projection *projection;
    double width;  // W
    double length; // L

    QPointF at(double along, double up) const
    {
        // The right wall lies in the plane y = L and runs along x; the left wall lies in the plane
        // x = W and runs along y. Both end at the shared edge x = W, y = L.
        return face == Tank3DWallFace::Right ? projection->project(along, length, up)
                                             : projection->project(width, along, up);
    }
};

std::vector<Tank3DPainterShape> tankPanelBody(const TankWallFrame &frame, double start, double bottom, double w, double h,
                                          bool flat, const QColor &faceColour, const Tank3DPanelShades &shades,
                                          const TankPainterPaints &paints)
{
    // Takes positions inside the panel, so the code below can work from 0 to w and 0 to h wherever
    // the panel sits.
    const auto point = [&](double u, double v) { return frame.at(start + u, bottom + v); };
    const QPointF p0 = point(0, 0), p1 = point(w, 0), p2 = point(w, h), p3 = point(0, h);
    std::vector<Tank3DPainterShape> body;
    // The face comes first because the shapes are painted in list order and everything after it
    // lies on top.
    body.push_back({tankClosedPath({p0, p1, p2, p3}), faceColour, flat ? paints.softEdge : paints.edge});
    // A flat panel gets one inset outline, 15% in from each side, and no slopes.
    if (flat) {
        body.push_back({tankClosedPath({point(0.15 * w, 0.15 * h), point(0.85 * w, 0.15 * h), point(0.85 * w, 0.85 * h),
                                    point(0.15 * w, 0.85 * h)}),
                        Qt::NoBrush, paints.shadow});
        return body;
    }
    // Based on the shorter side so that the rim is equally wide all round: a 1 by 0.5 panel gets
    // 0.025 on every side.
    const double d = 0.05 * std::min(w, h);
    const QPointF i0 = point(d, d), i1 = point(w - d, d), i2 = point(w - d, h - d), i3 = point(d, h - d);
    const QPainterPath inner = tankClosedPath({i0, i1, i2, i3});
    body.push_back({inner, Qt::NoBrush, paints.shadow});
    body.push_back({inner, Qt::NoBrush, paints.highlight});
    // Each slope is the four-sided strip between one outer side and the matching inner side.
    const QPainterPath bottomSlope = tankClosedPath({p0, p1, i1, i0});
    const QPainterPath endSlope = tankClosedPath({p1, p2, i2, i1});
    const QPainterPath topSlope = tankClosedPath({p2, p3, i3, i2});
    const QPainterPath startSlope = tankClosedPath({p3, p0, i0, i3});
    // The slope at the screen's left catches the light, the one at its right lies in shade.
    const bool right = frame.face == Tank3DWallFace::Right;
    // Both walls end at their shared edge, so their directions mirror each other on screen: the
    // shaded side is the start slope on the right wall and the end slope on the left one.
    body.push_back({topSlope, shades.dark, Qt::NoPen});
    body.push_back({right ? startSlope : endSlope, shades.dark, Qt::NoPen});
    body.push_back({bottomSlope, shades.lightest, Qt::NoPen});
    body.push_back({right ? endSlope : startSlope, shades.light, Qt::NoPen});
    // Slope outlines follow after all four fills, so no neighbouring fill can cover them.
    body.push_back({bottomSlope, Qt::NoBrush, paints.highlight});
    body.push_back({endSlope, Qt::NoBrush, paints.highlight});
    body.push_back({startSlope, Qt::NoBrush, paints.shadow});
    return body;
}

TankScene::Wall buildTankWall(Tank3DWallFace face, const Tank3DPainter::Inputs &inputs, const geometry::Projection &projection,
                      const Tank3DScenePalette &palette, const TankPainterPaints &paints)
{
    TankScene::Wall wall;
    wall.face = face;
    const bool right = face == Tank3DWallFace::Right;
    const QColor faceColour = right ? palette.rightWallFill : palette.leftWallFill;
    const Tank3DPanelShades shades = Tank3DPanelShades::of(faceColour, inputs.printMode);
    // Offsets mark the cell borders, so each neighbouring pair is one column; the right wall spans
    // the tank's width, the left one its length.
    const std::vector<double> across = geometry::moduleOffsets(right ? inputs.widthModules : inputs.lengthModules);
    const std::vector<double> up = geometry::moduleOffsets(inputs.heightModules);
    const double trailingWidth = geometry::trailingCellSize(across);
    const double trailingHeight = geometry::trailingCellSize(up);
    const double s = projection.scale;
    // The order is fixed by the index computed for each panel below: 0 is a full cell, 1 has the
    // trailing width, 2 the trailing height, 3 both.
    wall.stamps = {Tank3DPainterStamp::record(face, 1.0, 1.0, s, shades, palette, inputs.printMode),
                   Tank3DPainterStamp::record(face, trailingWidth, 1.0, s, shades, palette, inputs.printMode),
                   Tank3DPainterStamp::record(face, 1.0, trailingHeight, s, shades, palette, inputs.printMode),
                   Tank3DPainterStamp::record(face, trailingWidth, trailingHeight, s, shades, palette,
                                              inputs.printMode)};
    const TankWallFrame frame{face, &projection, inputs.widthModules, inputs.lengthModules};
    // Written as column + 1 < size because the size is unsigned: subtracting 1 from an empty
    // list's size would wrap around.
    for (std::size_t column = 0; column + 1 < across.size(); ++column) {
        for (std::size_t row = 0; row + 1 < up.size(); ++row) {
            TankScene::Panel panel;
            panel.start = across[column];
            panel.bottom = up[row];
            panel.width = across[column + 1] - across[column];
            panel.height = up[row + 1] - up[row];
            // The start-bottom corner must stay first, since paintScene uses it as the origin of
            // the stamp.
            panel.corners << frame.at(panel.start, panel.bottom) << frame.at(panel.start + panel.width, panel.bottom)
                          << frame.at(panel.start + panel.width, panel.bottom + panel.height)
                          << frame.at(panel.start, panel.bottom + panel.height);
            // Depends on the panel's width and the scale, so a narrow trailing column can be flat
            // while the others are not.
            panel.flat = geometry::isFlatPanel(panel.width, s);
            panel.body = tankPanelBody(frame, panel.start, panel.bottom, panel.width, panel.height, panel.flat, faceColour,
                                   shades, paints);
            // Adds 2 for the last row and 1 for the last column. With offsets 0, 1, 2, 2.5 across,
            // column 2 is the last one because 2 + 2 equals the size of 4. Flat panels are given
            // no stamp index.
            if (!panel.flat)
                panel.stamp = (row + 2 == up.size() ? 2 : 0) + (column + 2 == across.size() ? 1 : 0);
            wall.panels.push_back(std::move(panel));
        }
    }
    return wall;
}

void buildTankRoof(TankScene &scene, const Tank3DPainter::Inputs &inputs, const Tank3DScenePalette &palette,
               const TankPainterPaints &paints)
{
    const double w = inputs.widthModules;
    const double l = inputs.lengthModules;
    const double h = inputs.heightModules;
    // All roof points lie at the tank's full height, so only x and y vary.
    const auto roof = [&](double x, double y) { return scene.projection.project(x, y, h); };
    // Covers the whole roof and is painted before the single roof panels.
    scene.roofOutline = {tankClosedPath({roof(0, 0), roof(w, 0), roof(w, l), roof(0, l)}), palette.roofFill,
                         paints.softEdge};
    const std::vector<double> strips = geometry::roofAxisOffsets(w);
    for (std::size_t strip = 0; strip + 1 < strips.size(); ++strip) {
        const double x0 = strips[strip];
        const double x1 = strips[strip + 1];
        const double stripWidth = x1 - x0;
        // Strips about 2 or 1.5 modules wide are divided lengthwise by moduleOffsets, as the walls
        // are; other widths use the roof's own division in both directions.
        const bool wide = std::abs(stripWidth - 2.0) <= kTankPainterEpsilon || std::abs(stripWidth - 1.5) <= kTankPainterEpsilon;
        const std::vector<double> rows = wide ? geometry::moduleOffsets(l) : geometry::roofAxisOffsets(l);
        for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
            const double y0 = rows[row];
            const double y1 = rows[row + 1];
            QBrush fill(palette.roofFill);
            if (!inputs.printMode) {
                // Normalising makes the gradient run from top left to bottom right on screen,
                // whichever way the projection turns the two corners.
                const QRectF span = QRectF(roof(x0, y0), roof(x1, y1)).normalized();
                QLinearGradient gradient(span.topLeft(), span.bottomRight());
                static constexpr double stops[] = {0.0, 0.4, 0.7, 1.0};
                // The palette has to supply one gradient colour for each of the four stops.
                for (int stop = 0; stop < 4; ++stop)
                    gradient.setColorAt(stops[stop], palette.roofGradient[stop]);
                fill = QBrush(gradient);
            }
            scene.roofPanels.push_back(
                {x0, x1, y0, y1, {tankClosedPath({roof(x0, y0), roof(x1, y0), roof(x1, y1), roof(x0, y1)}), fill, paints.softEdge}});
        }
    }
}

void buildTankDimensions(TankScene &scene, const Tank3DPainter::Inputs &inputs, const Tank3DScenePalette &palette)
{
    const double f = inputs.labelFontSize;
    // Without a usable font size the lines are still built, but with no letters or boxes and with
    // zero passed for the sizes derived from it.
    const bool lettered = tankPositiveFinite(f);
    scene.labelFont = QFont(QString::fromLatin1(Tank3DPainter::kLabelFontFamily));
    scene.labelFont.setWeight(QFont::Bold);
    // Rounded to whole pixels and kept at 1 or more, since a font cannot have a pixel size of 0; a
    // size of 0.3 would otherwise round to that.
    scene.labelFont.setPixelSize(lettered ? std::max(1, static_cast<int>(std::lround(f))) : 1);
    scene.letterColour = palette.letter;
    const QFontMetricsF metrics(scene.labelFont);
    const QPen linePen = painterPen(palette.dimensionLine, palette.dimensionLineWidth);
    for (const geometry::DimensionLine &line :
         geometry::dimensionLines(scene.projection, inputs.widthModules, inputs.lengthModules, inputs.heightModules,
                                  lettered ? f : 0.0)) {
        TankScene::Dimension dimension;
        dimension.line = line;
        QPainterPath stroke;
        // The line and its end ticks go into one path, so a single pen stroke draws them all.
        stroke.moveTo(line.from);
        stroke.lineTo(line.to);
        for (const auto &[tickFrom, tickTo] : line.ticks(lettered ? 0.33 * f : 0.0)) {
            stroke.moveTo(tickFrom);
            stroke.lineTo(tickTo);
        }
        dimension.stroke = {stroke, Qt::NoBrush, linePen};
        if (lettered) {
            // The padding grows with the font: at size 10 the box is 11 wider than the letter and
            // 4.5 higher than the text line.
            const QSizeF box(metrics.horizontalAdvance(line.letter) + 1.1 * f, metrics.height() + 0.45 * f);
            dimension.labelRect = QRectF(line.midpoint() - QPointF(box.width() / 2, box.height() / 2), box);
            QPainterPath boxPath;
            boxPath.addRoundedRect(dimension.labelRect, 5, 5);
            dimension.box = {boxPath, palette.labelBoxFill, painterPen(palette.labelBoxBorder, 0.8)};
        }
        scene.dimensions.push_back(std::move(dimension));
    }
}

void paintPainterShape(QPainter &painter, const Tank3DPainterShape &shape)
{
    // Brush and pen are both set for every shape, so a shape without fill or stroke does not
    // inherit one from the shape before it.
    painter.setBrush(shape.fill);
    painter.setPen(shape.stroke);
    painter.drawPath(shape.path);
}

} // namespace

Tank3DPainterScene Tank3DPainter::scene(const Inputs &inputs, QSizeF canvas)
{
    TankScene scene;
    // Sizes must be positive and finite; the margin only has to be finite, so zero and negative
    // margins pass.
    if (!tankPositiveFinite(inputs.widthModules) || !tankPositiveFinite(inputs.lengthModules) ||
        !tankPositiveFinite(inputs.heightModules) || !tankPositiveFinite(canvas.width()) || !tankPositiveFinite(canvas.height()) ||
        !std::isfinite(inputs.marginPercent))
        return scene;
    // Cleared only after the inputs pass, because paintScene draws nothing while it is set.
    scene.empty = false;
    const Tank3DScenePalette palette = Tank3DScenePalette::of(inputs.isDark, inputs.printMode);
    // Must be set before the walls, roof and dimensions are built, since they all place their
    // points through it.
    scene.projection = geometry::projectionFor(inputs.widthModules, inputs.lengthModules, inputs.heightModules, canvas,
                                               inputs.marginPercent);
    const TankPainterPaints paints{painterPen(palette.edge, 1.5), painterPen(palette.softEdge, 1.5),
                               painterPen(painterAlpha(Qt::white, palette.highlightOpacity), 0.8),
                               painterPen(painterAlpha(Qt::black, palette.shadowOpacity), 0.8)};
    // This is also the painting order: right wall first, then left.
    scene.walls = {buildTankWall(Tank3DWallFace::Right, inputs, scene.projection, palette, paints),
                   buildTankWall(Tank3DWallFace::Left, inputs, scene.projection, palette, paints)};
    buildTankRoof(scene, inputs, palette, paints);
    buildTankDimensions(scene, inputs, palette);
    return scene;
}

void Tank3DPainter::paint(QPainter &painter, QSizeF canvas, const Inputs &inputs)
{
    paintScene(painter, scene(inputs, canvas));
}

void Tank3DPainter::paintScene(QPainter &painter, const Tank3DPainterScene &scene)
{
    if (scene.empty)
        return;
    // Paired with the restore at the end, so the caller gets its own pen, brush, font and hints
    // back.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TankScene::Wall &wall : scene.walls) {
        for (const TankScene::Panel &panel : wall.panels) {
            for (const Tank3DPainterShape &shape : panel.body)
                paintPainterShape(painter, shape);
            // A negative index means the panel has no stamped details.
            if (panel.stamp < 0)
                continue;
            // The panel's details were built once for its size; only the origin moves.
            const Tank3DPainterStamp &stamp = wall.stamps[static_cast<std::size_t>(panel.stamp)];
            // Keeps the shift local to this panel; otherwise the origins of successive panels
            // would add up.
            painter.save();
            painter.translate(panel.corners.first());
            for (const Tank3DPainterShape &shape : stamp.shapes)
                paintPainterShape(painter, shape);
            // All holes share one path and colour and are filled without an outline, on top of the
            // other details.
            painter.setPen(Qt::NoPen);
            painter.setBrush(stamp.holeColour);
            painter.drawPath(stamp.holes);
            painter.restore();
        }
    }
    paintPainterShape(painter, scene.roofOutline);
    for (const TankScene::RoofPanel &panel : scene.roofPanels)
        paintPainterShape(painter, panel.shape);
    painter.setFont(scene.labelFont);
    for (const TankScene::Dimension &dimension : scene.dimensions) {
        paintPainterShape(painter, dimension.stroke);
        // A dimension built without a letter has an empty rectangle, so only its line is drawn.
        if (dimension.labelRect.isEmpty())
            continue;
        paintPainterShape(painter, dimension.box);
        // Drawing the box has just set its border pen, and text is drawn with the current pen.
        painter.setPen(scene.letterColour);
        painter.drawText(dimension.labelRect, Qt::AlignCenter, dimension.line.letter);
    }
    painter.restore();
}

} // namespace quorvalin
