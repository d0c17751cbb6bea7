#pragma once

#include "features/calculator/widgets/tank_3d_painter_shape.h"
#include "features/calculator/widgets/tank_3d_scene_palette.h"

#include <QPainterPath>
#include <QPointF>

#include <vector>

namespace quorvalin {

// The two walls the viewer sees: the right-hand one is the face y = L (its panels run along B),
// the left-hand one the face x = W (its panels run along A).
enum class Tank3DWallFace { Right, Left };

// The details of one pressed panel of a given cell size on one wall face, built once and stamped
// onto every panel of that size by moving the origin to the panel's start-bottom corner: the
// two stars, the boss and its ring, four slots with their lines, and the bolt holes.
struct Tank3DPainterStamp {
    double cellWidth = 1.0;  // modules along the face's horizontal axis
    double cellHeight = 1.0; // modules up
    std::vector<Tank3DPainterShape> shapes;
    int bottomHoleCount = 0;
    int startHoleCount = 0;
    int endHoleCount = 0;
    // Every bolt hole of the panel in one path, filled once in the hole colour.
    QPainterPath holes;
    QColor holeColour;

    // Everything relative to the panel's start-bottom corner, at s canvas units per module.
    static Tank3DPainterStamp record(Tank3DWallFace face, double cellWidth, double cellHeight, double scale,
                                     const Tank3DPanelShades &shades, const Tank3DScenePalette &palette,
                                     bool printMode);

    // A point of the panel (u along the face, v up, in modules) relative to its start-bottom corner.
    static QPointF localPoint(Tank3DWallFace face, double scale, double u, double v);
};

} // namespace quorvalin
