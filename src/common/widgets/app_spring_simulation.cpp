/*
 * Solves the spring equation once, in the constructor, and stores the constants of the matching
 * form. position and velocity then evaluate that form for any time without keeping state between
 * calls, and isDone combines the two.
 */
#include "common/widgets/app_spring_simulation.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

namespace {
constexpr double kSpringSmallestParameter = 1e-9;
// Below this discriminant the spring counts as critically damped: the under- and overdamped
// forms divide by its root.
constexpr double kSpringCriticalBand = 1e-9;
} // namespace

AppSpringSimulation::AppSpringSimulation(Description spring, double start, double target, double velocity)
    : m_target(target)
{
    const double mass = std::max(spring.mass, kSpringSmallestParameter);
    const double stiffness = std::max(spring.stiffness, kSpringSmallestParameter);
    // Damping may be 0: the decay rate is then 0 and the spring swings on without losing height.
    const double damping = std::max(spring.damping, 0.0);
    const double offset = start - target;
    // Mass 1, stiffness 520 and damping 32 give 1024 - 2080 = -1056: underdamped, with decay rate
    // -16 and a swing of about 16.25 radians per second.
    const double discriminant = damping * damping - 4 * mass * stiffness;
    if (std::abs(discriminant) <= kSpringCriticalBand) {
        m_kind = Kind::Critical;
        m_r1 = -damping / (2 * mass);
        m_c1 = offset;
        m_c2 = velocity - m_r1 * offset;
    } else if (discriminant > 0) {
        m_kind = Kind::Over;
        const double root = std::sqrt(discriminant);
        m_r1 = (-damping - root) / (2 * mass);
        m_r2 = (-damping + root) / (2 * mass);
        // Solves the two conditions at t = 0: c1 + c2 is the offset, and r1 c1 + r2 c2 is the
        // velocity.
        m_c2 = (velocity - m_r1 * offset) / (m_r2 - m_r1);
        m_c1 = offset - m_c2;
    } else {
        m_kind = Kind::Under;
        m_w = std::sqrt(-discriminant) / (2 * mass);
        m_r1 = -damping / (2 * mass);
        m_c1 = offset;
        m_c2 = (velocity - m_r1 * offset) / m_w;
    }
}

double AppSpringSimulation::position(double t) const
{
    switch (m_kind) {
    case Kind::Critical:
        return m_target + (m_c1 + m_c2 * t) * std::exp(m_r1 * t);
    case Kind::Over:
        return m_target + m_c1 * std::exp(m_r1 * t) + m_c2 * std::exp(m_r2 * t);
    case Kind::Under:
        return m_target + std::exp(m_r1 * t) * (m_c1 * std::cos(m_w * t) + m_c2 * std::sin(m_w * t));
    }
    return m_target;
}

double AppSpringSimulation::velocity(double t) const
{
    switch (m_kind) {
    case Kind::Critical: {
        const double decay = std::exp(m_r1 * t);
        return m_r1 * (m_c1 + m_c2 * t) * decay + m_c2 * decay;
    }
    case Kind::Over:
        return m_c1 * m_r1 * std::exp(m_r1 * t) + m_c2 * m_r2 * std::exp(m_r2 * t);
    case Kind::Under: {
        const double decay = std::exp(m_r1 * t);
        const double cosine = std::cos(m_w * t);
        const double sine = std::sin(m_w * t);
        // The derivative of the underdamped position, with cosine and sine terms gathered; at t =
        // 0 it gives back the starting velocity.
        return decay * ((m_c2 * m_w + m_r1 * m_c1) * cosine + (m_r1 * m_c2 - m_c1 * m_w) * sine);
    }
    }
    return 0;
}

bool AppSpringSimulation::isDone(double seconds) const
{
    // Both tests are needed: a swinging spring crosses the target at speed, and stands still for
    // an instant at each turning point away from it.
    return std::abs(position(seconds) - m_target) < kRestTolerance && std::abs(velocity(seconds)) < kRestTolerance;
}

} // namespace quorvalin
