#pragma once

#include <QString>

namespace quorvalin {

// The tension sheets of one tank face: "Tension a: 3,090 mm", the count and its unit.
struct OrderWorkOrderTensionSheetFaceRow {
    QString label;
    QString quantityText;
    QString unitLabel;

    bool operator==(const OrderWorkOrderTensionSheetFaceRow &) const = default;
};

} // namespace quorvalin
