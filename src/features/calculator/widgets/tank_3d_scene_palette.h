#pragma once

#include <QColor>

namespace quorvalin {

// The colours of the isometric tank drawing in its three palettes: the light and dark screen
// palettes and the print palette of documents (print wins over dark).
struct Tank3DScenePalette {
    QColor edge;
    double highlightOpacity = 0.0; // of white
    double shadowOpacity = 0.0;    // of black
    QColor rightWallFill;
    QColor leftWallFill;
    QColor roofFill;
    QColor softEdge; // soft outlines and bolt holes
    QColor dimensionLine;
    double dimensionLineWidth = 1.0;
    QColor letter;
    QColor labelBoxFill;
    QColor labelBoxBorder;
    // The roof panels' gradient at the stops 0, 0.4, 0.7 and 1 (the print palette fills flat).
    QColor roofGradient[4];

    static Tank3DScenePalette of(bool isDark, bool printMode);
};

// Five shades of a face colour, each an opaque blend over it.
struct Tank3DPanelShades {
    QColor base;
    QColor lightest;
    QColor light;
    QColor dark;
    QColor darkest;

    static Tank3DPanelShades of(const QColor &face, bool printMode);
};

} // namespace quorvalin
