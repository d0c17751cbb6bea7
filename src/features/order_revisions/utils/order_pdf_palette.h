#pragma once

#include <QColor>

namespace quorvalin {

// The colours both order PDFs are drawn in. Only the material colour carries meaning.
struct OrderPdfPalette {
    // Body text and strong values.
    QColor ink{0x0f, 0x17, 0x2a};
    // Labels, units, subtitles, column headers.
    QColor muted{0x64, 0x74, 0x8b};
    // Title strips of table cards.
    QColor stripTint{0xee, 0xf2, 0xff};
    // Cards, the work order box, header rows and every second table row.
    QColor cardTint{0xf5, 0xf7, 0xfe};
    // Card borders, table lines, dividers, writing lines.
    QColor line{0xc7, 0xd2, 0xfe};
    QColor navy{0x1e, 0x3a, 0x8a};
    QColor accentRed{0xdc, 0x26, 0x26};

    // Red for a stainless tank, navy for a galvanised one.
    QColor materialColor(bool isStainless) const { return isStainless ? accentRed : navy; }
};

} // namespace quorvalin
