#pragma once

namespace quorvalin {

// A damped spring (mass, stiffness, damping) pulling a position towards a target, solved in
// closed form: position and velocity at any time after the start, so a frame that comes late
// lands where the spring really is. Pure value; the animator evaluates it once per frame.
class AppSpringSimulation {
public:
    struct Description {
        double mass = 1;
        double stiffness = 100;
        double damping = 10;
    };

    // Rest is reached when both the distance to the target (px) and the speed (px/s) are below
    // this tolerance.
    static constexpr double kRestTolerance = 1e-3;

    // Mass and stiffness must be above 0 and damping not below 0; other values are clamped to
    // the nearest valid one, so that a spring never divides by zero.
    AppSpringSimulation(Description spring, double start, double target, double velocity);

    double target() const { return m_target; }
    double position(double seconds) const;
    double velocity(double seconds) const;
    bool isDone(double seconds) const;

private:
    enum class Kind { Critical, Over, Under };

    double m_target;
    Kind m_kind;
    // Offset from the target y(t) = ..., with the constants of the kind chosen:
    // critical: (c1 + c2 t) e^(r1 t); over: c1 e^(r1 t) + c2 e^(r2 t);
    // under: e^(r1 t) (c1 cos(w t) + c2 sin(w t)).
    double m_r1 = 0;
    double m_r2 = 0;
    double m_w = 0;
    double m_c1 = 0;
    double m_c2 = 0;
};

} // namespace quorvalin
