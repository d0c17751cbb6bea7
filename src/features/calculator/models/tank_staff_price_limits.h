#pragma once

namespace quorvalin {

// What staff who are not managers may ask for a tank, in the display currency with VAT.
struct TankStaffPriceLimits {
    double minimumPrice = 0;
    double maximumDiscountAmount = 0;
};

} // namespace quorvalin
