#pragma once

#include "common/utils/pdf/pdf_text_style.h"

#include <QByteArray>
#include <QColor>
#include <QFont>

namespace quorvalin {

// The offer document's palette and text styles, made from its two font files.
struct OfferPdfStyles {
    QColor accent{0x1e, 0x3a, 0x8a};
    QColor ink{0x0f, 0x17, 0x2a};
    QColor dark{0x1e, 0x29, 0x3b};
    QColor headerFill{0xf8, 0xfa, 0xfc};
    QColor includedFill{0xe0, 0xe7, 0xff};
    QColor bandFill{0xf1, 0xf5, 0xf9};
    QColor line{0xcb, 0xd5, 0xe1};
    QColor includedBorder{0xc7, 0xd2, 0xfe};
    QColor excludedFill{0xfe, 0xf2, 0xf2};
    QColor excludedBorder{0xfe, 0xca, 0xca};
    QColor excludedInk{0x99, 0x1b, 0x1b};
    QColor slate{0x47, 0x55, 0x69};

    QFont regular;
    QFont bold;
    PdfTextStyle title;
    PdfTextStyle heading;
    PdfTextStyle body;
    PdfTextStyle label;
    PdfTextStyle small;

    // Registers the two files (once per process) and builds the styles; fails with StateError
    // when a file is not a font.
    static OfferPdfStyles create(const QByteArray &regularFont, const QByteArray &boldFont);
};

} // namespace quorvalin
