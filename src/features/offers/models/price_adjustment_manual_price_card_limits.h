#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// The bounds and notes of the manual price card, display currency with VAT.
struct PriceAdjustmentManualPriceCardLimits {
    // The lowest price allowed: the cost for managers, the staff floor for staff.
    double minAllowedInclVat = 0;
    // 0 to 1: how far below the list price the lowest allowed price is.
    double maxDiscountFraction = 0;
    // Staff typed less than minAllowedInclVat.
    bool isBelowMin = false;
    bool hasError = false;
    // How the typed price compares with the list price; none without a typed price.
    std::optional<QString> comparisonText;
    // A manual price is in force.
    bool isActive = false;

    bool operator==(const PriceAdjustmentManualPriceCardLimits &) const = default;
};

} // namespace quorvalin
