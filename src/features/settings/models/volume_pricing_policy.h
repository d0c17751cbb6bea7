#pragma once

namespace quorvalin {

// The margin and the largest staff discount, in percent, that apply to one tank volume.
struct VolumePricingPolicy {
    double marginPercent = 25;
    double maxDiscountPercent = 20;

    bool operator==(const VolumePricingPolicy &other) const = default;
};

} // namespace quorvalin
