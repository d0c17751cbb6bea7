#pragma once

#include <QString>

namespace quorvalin {

// A row of the work order's sheet-and-pillar or tension table. All texts, ready to print.
struct OrderWorkshopPdfSteelRow {
    QString label;
    QString thicknessText;
    QString quantityText;
    QString unitLabel;

    bool operator==(const OrderWorkshopPdfSteelRow &) const = default;
};

} // namespace quorvalin
