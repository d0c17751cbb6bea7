/*
 * Pins the colours, opacities and line widths chosen for light, dark and print, and the panel
 * shades mixed from a face colour. The palette is picked from two flags, of which print takes
 * precedence. Shades are computed separately from any face colour and the print flag, so the
 * second test needs no palette.
 */
#include "features/calculator/widgets/tank_3d_scene_palette.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

TEST(Tank3DScenePalette, PrintWinsOverDarkAndEachPaletteHasItsOwnWalls)
{
    // Only in print do the two walls differ in fill; light and dark use one colour for both. The
    // last two rows are equal on purpose, as the dark flag must change nothing in print.
    const struct {
        const char *why;
        bool dark, print;
        const char *edge, *right, *left, *roof, *soft, *line, *letter, *border;
        double highlight, shadow, lineWidth;
    } rows[] = {
        {"light", false, false, "#475569", "#e2e8f0", "#e2e8f0", "#d2dce6", "#b4b8be", "#94a3b8", "#0284c7", "#cbd5e1", 0.35, 0.15, 1.0},
        {"dark", true, false, "#64748b", "#334155", "#334155", "#334155", "#8a9098", "#475569", "#38bdf8", "#334155", 0.22, 0.25, 1.0},
        {"print", false, true, "#475569", "#d0d7df", "#b4bdc7", "#e8edf2", "#64748b", "#64748b", "#0284c7", "#94a3b8", 0.42, 0.2, 1.4},
        {"print over dark", true, true, "#475569", "#d0d7df", "#b4bdc7", "#e8edf2", "#64748b", "#64748b", "#0284c7", "#94a3b8", 0.42, 0.2, 1.4},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.why);
        const Tank3DScenePalette palette = Tank3DScenePalette::of(row.dark, row.print);
        // name() returns the colour as lower-case #rrggbb without its alpha, which is why the
        // table is in lower case and translucency is tested separately below.
        EXPECT_EQ(palette.edge.name(), QLatin1String(row.edge));
        EXPECT_EQ(palette.rightWallFill.name(), QLatin1String(row.right));
        EXPECT_EQ(palette.leftWallFill.name(), QLatin1String(row.left));
        EXPECT_EQ(palette.roofFill.name(), QLatin1String(row.roof));
        EXPECT_EQ(palette.softEdge.name(), QLatin1String(row.soft));
        EXPECT_EQ(palette.dimensionLine.name(), QLatin1String(row.line));
        EXPECT_EQ(palette.letter.name(), QLatin1String(row.letter));
        EXPECT_EQ(palette.labelBoxBorder.name(), QLatin1String(row.border));
        EXPECT_DOUBLE_EQ(palette.highlightOpacity, row.highlight);
        EXPECT_DOUBLE_EQ(palette.shadowOpacity, row.shadow);
        EXPECT_DOUBLE_EQ(palette.dimensionLineWidth, row.lineWidth);
    }
    // The label box is see-through on screen and solid white in print.
    EXPECT_NEAR(Tank3DScenePalette::of(false, false).labelBoxFill.alphaF(), 0.85, 0.005);
    EXPECT_EQ(Tank3DScenePalette::of(true, false).labelBoxFill.name(), QLatin1String("#0f172a"));
    // Compares whole QColor values, alpha included, so this also proves that the box is opaque.
    EXPECT_EQ(Tank3DScenePalette::of(false, true).labelBoxFill, QColor(Qt::white));
    EXPECT_EQ(Tank3DScenePalette::of(true, false).roofGradient[1].name(), QLatin1String("#2b3544"));
    EXPECT_EQ(Tank3DScenePalette::of(false, false).roofGradient[2].name(), QLatin1String("#dfe6ef"));
}

TEST(Tank3DScenePalette, ShadesAreOpaqueBlendsOverTheFace)
{
    // Over #334155 (51, 65, 85): white at 50 % gives (153, 160, 170); black at 18 % (42, 53, 70).
    const QColor face(QStringLiteral("#334155"));
    const Tank3DPanelShades screen = Tank3DPanelShades::of(face, false);
    EXPECT_EQ(screen.base, face);
    EXPECT_EQ(screen.lightest, QColor(153, 160, 170));
    // Channels are rounded to the nearest integer: 65 + 0.25 * 190 = 112.5 becomes 113, and 85 +
    // 0.25 * 170 = 127.5 becomes 128.
    EXPECT_EQ(screen.light, QColor(102, 113, 128)); // white at 25 %
    EXPECT_EQ(screen.dark, QColor(42, 53, 70));
    EXPECT_EQ(screen.darkest, QColor(35, 44, 58)); // black at 32 %
    const Tank3DPanelShades print = Tank3DPanelShades::of(face, true);
    // The lightest shade is white at 50 % in both modes; the other three blends are stronger in
    // print.
    EXPECT_EQ(print.lightest, screen.lightest);
    EXPECT_EQ(print.light, QColor(108, 118, 133)); // white at 28 %
    EXPECT_EQ(print.dark, QColor(41, 52, 68));     // black at 20 %
    EXPECT_EQ(print.darkest, QColor(34, 43, 56));  // black at 34 %
    // The blend is worked into the colour itself, so a shade covers what lies beneath it.
    EXPECT_EQ(print.darkest.alpha(), 255);
}

} // namespace
