#pragma once

#include "features/calculator/widgets/tank_3d_painter_shape.h"
#include "features/calculator/widgets/tank_3d_painter_stamp.h"
#include "features/calculator/widgets/tank_3d_scene_geometry.h"

#include <QColor>
#include <QFont>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

namespace quorvalin {

// Everything one paint of the isometric tank draws, as projected shapes in canvas units, in
// drawing order: the right-hand wall, the left-hand wall, the roof, the dimension lines.
// Built fresh for every paint from plain inputs; nothing outlives it.
struct Tank3DPainterScene {
    struct Panel {
        double start = 0.0;  // modules along the face's horizontal axis
        double bottom = 0.0; // modules up
        double width = 1.0;
        double height = 1.0;
        QPolygonF corners; // P0 start-bottom, P1 end-bottom, P2 end-top, P3 start-top
        bool flat = false; // too narrow on the canvas for relief and details
        std::vector<Tank3DPainterShape> body;
        int stamp = -1; // index into the wall's stamps; -1 for a flat panel
    };

    struct Wall {
        Tank3DWallFace face = Tank3DWallFace::Right;
        // 0: 1 by 1, 1: 1 high by the trailing width, 2: the trailing height by 1 wide,
        // 3: the trailing height by the trailing width.
        std::array<Tank3DPainterStamp, 4> stamps;
        std::vector<Panel> panels;
    };

    struct RoofPanel {
        double x0 = 0.0; // across B
        double x1 = 0.0;
        double y0 = 0.0; // along A
        double y1 = 0.0;
        Tank3DPainterShape shape;
    };

    struct Dimension {
        Tank3DSceneGeometry::DimensionLine line;
        Tank3DPainterShape stroke; // the line with its end ticks
        Tank3DPainterShape box;    // empty when there is no letter to show
        QRectF labelRect;
    };

    bool empty = true; // bad extents or an empty canvas: nothing to draw
    Tank3DSceneGeometry::Projection projection;
    std::array<Wall, 2> walls; // right-hand, then left-hand
    Tank3DPainterShape roofOutline;
    std::vector<RoofPanel> roofPanels;
    std::vector<Dimension> dimensions;
    QFont labelFont;
    QColor letterColour;
};

} // namespace quorvalin
