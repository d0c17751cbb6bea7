#pragma once

namespace quorvalin {

// One axis of the tank in modules: whole modules and at most one half module.
struct DimensionCounterValue {
    int full = 0;
    bool half = false;

    double modules() const { return full + (half ? 0.5 : 0.0); }

    bool operator==(const DimensionCounterValue &other) const = default;
};

} // namespace quorvalin
