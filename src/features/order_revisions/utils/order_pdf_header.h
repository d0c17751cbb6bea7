#pragma once

#include "common/utils/pdf/pdf_block.h"
#include "features/order_revisions/utils/order_pdf_palette.h"

#include <QImage>

#include <functional>
#include <optional>

namespace quorvalin {

// The header row of both order PDFs: the left logo, the title column over the width left, the
// work order box and the right logo, centred vertically; under it the divider (a red stub and a
// thin line).
namespace OrderPdfHeader {

inline constexpr double kLogoWidth = 104;

struct Content {
    // The title column for the width it is given.
    std::function<PdfBlock(double width)> titleColumn;
    PdfBlock workOrderBox;
    // Logos show only when the branding does not print the default title instead.
    std::optional<QImage> leftLogo = {};
    std::optional<QImage> rightLogo = {};
};

PdfBlock layout(const Content &content, double width, const OrderPdfPalette &palette);

} // namespace OrderPdfHeader

} // namespace quorvalin
