#pragma once

#include <QString>

namespace quorvalin {

// A row of the work order page's material list. All texts, ready to show.
struct OrderWorkOrderMaterialRow {
    QString label;
    QString thicknessText;
    QString quantityText;
    QString unitLabel;

    bool operator==(const OrderWorkOrderMaterialRow &) const = default;
};

} // namespace quorvalin
