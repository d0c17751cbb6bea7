/*
 * Chooses the colours, opacities and line width for a print, dark or light drawing, and derives a
 * set of tones from one face colour for the panel relief. Tank3DScenePalette::of() fills a fresh
 * palette from fixed values, while Tank3DPanelShades::of() mixes the face it is given with white
 * and black, so its highlights and shadows follow a changed wall colour.
 */
#include "features/calculator/widgets/tank_3d_scene_palette.h"

namespace quorvalin {

namespace {

QColor tankSceneColour(const char *hex, double opacity = 1.0)
{
    QColor colour(QString::fromLatin1(hex));
    // Applied after parsing, because a six-digit hex string gives an opaque colour.
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

// An opaque colour: the overlay at that opacity over the base.
QColor tankSceneBlend(const QColor &base, const QColor &overlay, double opacity)
{
    // Each channel is a rounded weighted mean, so it stays within 0 to 255 for opacities from 0 to
    // 1: 226 under white at 0.5 is 240.5 and becomes 241. Alpha of either input is not read.
    const auto channel = [opacity](int under, int over) { return qRound(under * (1.0 - opacity) + over * opacity); };
    return QColor(channel(base.red(), overlay.red()), channel(base.green(), overlay.green()),
                  channel(base.blue(), overlay.blue()));
}

} // namespace

Tank3DScenePalette Tank3DScenePalette::of(bool isDark, bool printMode)
{
    Tank3DScenePalette palette;
    // Tested before isDark, so a print looks the same in both themes.
    if (printMode) {
        palette.edge = tankSceneColour("#475569");
        palette.highlightOpacity = 0.42;
        palette.shadowOpacity = 0.2;
        palette.rightWallFill = tankSceneColour("#D0D7DF");
        palette.leftWallFill = tankSceneColour("#B4BDC7");
        palette.roofFill = tankSceneColour("#E8EDF2");
        palette.softEdge = tankSceneColour("#64748B");
        palette.dimensionLine = tankSceneColour("#64748B");
        // The other two branches leave this width at the struct's default.
        palette.dimensionLineWidth = 1.4;
        palette.letter = tankSceneColour("#0284C7");
        palette.labelBoxFill = tankSceneColour("#FFFFFF");
        palette.labelBoxBorder = tankSceneColour("#94A3B8");
        // Equal stops make the roof gradient a flat colour; roofFill must be set before this loop
        // copies it.
        for (QColor &stop : palette.roofGradient)
            stop = palette.roofFill;
    } else if (isDark) {
        palette.edge = tankSceneColour("#64748B");
        palette.highlightOpacity = 0.22;
        palette.shadowOpacity = 0.25;
        // Walls and roof share one fill here, so the differences between surfaces have to come
        // from the roof gradient, edges and relief.
        palette.rightWallFill = tankSceneColour("#334155");
        palette.leftWallFill = tankSceneColour("#334155");
        palette.roofFill = tankSceneColour("#334155");
        palette.softEdge = tankSceneColour("#8A9098");
        palette.dimensionLine = tankSceneColour("#475569");
        palette.letter = tankSceneColour("#38BDF8");
        palette.labelBoxFill = tankSceneColour("#0F172A", 0.85);
        palette.labelBoxBorder = tankSceneColour("#334155");
        palette.roofGradient[0] = tankSceneColour("#3A4758");
        palette.roofGradient[1] = tankSceneColour("#2B3544");
        palette.roofGradient[2] = tankSceneColour("#333F50");
        palette.roofGradient[3] = tankSceneColour("#3A4758");
    } else {
        palette.edge = tankSceneColour("#475569");
        palette.highlightOpacity = 0.35;
        palette.shadowOpacity = 0.15;
        palette.rightWallFill = tankSceneColour("#E2E8F0");
        palette.leftWallFill = tankSceneColour("#E2E8F0");
        palette.roofFill = tankSceneColour("#D2DCE6");
        palette.softEdge = tankSceneColour("#B4B8BE");
        palette.dimensionLine = tankSceneColour("#94A3B8");
        palette.letter = tankSceneColour("#0284C7");
        // The partly transparent box lets a little of the drawing show through behind the letter;
        // the print box is opaque.
        palette.labelBoxFill = tankSceneColour("#FFFFFF", 0.85);
        palette.labelBoxBorder = tankSceneColour("#CBD5E1");
        // The first and last stops are equal, so the roof ends in the tone it starts with and is
        // darkest at the second stop.
        palette.roofGradient[0] = tankSceneColour("#E5ECF4");
        palette.roofGradient[1] = tankSceneColour("#D2DCE6");
        palette.roofGradient[2] = tankSceneColour("#DFE6EF");
        palette.roofGradient[3] = tankSceneColour("#E5ECF4");
    }
    return palette;
}

Tank3DPanelShades Tank3DPanelShades::of(const QColor &face, bool printMode)
{
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    // The values are matched by position, so their order must follow the struct. On screen a face
    // channel of 226 gives 226, 241, 233, 185 and 154; print uses stronger mixes for all but the
    // face and the half-white tone.
    return {face,
            tankSceneBlend(face, white, 0.5),
            tankSceneBlend(face, white, printMode ? 0.28 : 0.25),
            tankSceneBlend(face, black, printMode ? 0.20 : 0.18),
            tankSceneBlend(face, black, printMode ? 0.34 : 0.32)};
}

} // namespace quorvalin
