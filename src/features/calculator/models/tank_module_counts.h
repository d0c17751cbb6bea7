#pragma once

namespace quorvalin {

// The module counts of one tank along A (length), B (width) and H (layers), as the rules that
// judge a tank's size need them. The half values are 0 or 1, as in the tank parameters: callers
// holding a tank parameters model copy its six counts in.
struct TankModuleCounts {
    int aFull = 0;
    int aHalf = 0;
    int bFull = 0;
    int bHalf = 0;
    int hFull = 0;
    int hHalf = 0;

    double lengthModules() const { return aFull + 0.5 * aHalf; }
    double widthModules() const { return bFull + 0.5 * bHalf; }
    double heightModules() const { return hFull + 0.5 * hHalf; }
};

} // namespace quorvalin
