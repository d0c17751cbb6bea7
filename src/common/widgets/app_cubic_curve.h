#pragma once

namespace quorvalin {

// An easing curve given by the two inner control points of a cubic Bézier from (0,0) to (1,1),
// as the feedback animations name them (ease-in, ease-out, ease-out-back).
struct AppCubicCurve {
    double x1 = 0;
    double y1 = 0;
    double x2 = 1;
    double y2 = 1;

    static constexpr AppCubicCurve easeIn() { return {0.42, 0.0, 1.0, 1.0}; }
    static constexpr AppCubicCurve easeOut() { return {0.0, 0.0, 0.58, 1.0}; }
    // A small overshoot past the end before it settles.
    static constexpr AppCubicCurve easeOutBack() { return {0.175, 0.885, 0.32, 1.275}; }

    // The curve's value at progress t (clamped to 0..1); exactly 0 at 0 and 1 at 1.
    double transform(double t) const;

    bool operator==(const AppCubicCurve &) const = default;
};

} // namespace quorvalin
