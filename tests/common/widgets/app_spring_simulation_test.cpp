/*
 * Checks the closed-form motion of a damped spring against its differential equation. A table
 * gives springs with low, critical and high damping, and one parameterised test runs on each row.
 * It compares numerical derivatives with the reported velocity and puts both back into the
 * equation. Separate tests cover overshoot, a start already at rest, and parameters that describe
 * no real spring.
 */
#include "common/widgets/app_spring_simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace quorvalin;

namespace {

struct SpringMotionCase {
    // Becomes part of the test name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    std::string name;
    AppSpringSimulation::Description spring;
    double start;
    double target;
    double velocity;
};

// The sign of damping² - 4 × mass × stiffness picks the form. 32² = 1024 is below 2080 and
// oscillates, 20² = 400 equals 400 and is critical, 25² = 625 is above 400 and is overdamped.
const SpringMotionCase kSpringMotionCases[] = {
    {"segmentThumb", {1, 520, 32}, 0, 240, 0},
    {"segmentThumbThrown", {1, 520, 32}, 130, 80, 1000},
    {"switchThumb", {1, 380, 22}, 0, 20, 0},
    {"switchThumbBack", {1, 380, 22}, 14, 0, -300},
    {"critical", {1, 100, 20}, 5, -5, 40},
    {"overdamped", {1, 100, 25}, -10, 10, -80},
};

class SpringMotionTest : public ::testing::TestWithParam<SpringMotionCase> {};

} // namespace

// Position and velocity solve m x'' + c x' + k (x - target) = 0 from the given start: checked
// against finite differences of the closed form, so a wrong constant in any of the three forms
// shows.
TEST_P(SpringMotionTest, followsTheSpringEquationFromItsStart)
{
    const SpringMotionCase &c = GetParam();
    const AppSpringSimulation spring(c.spring, c.start, c.target, c.velocity);
    EXPECT_NEAR(spring.position(0), c.start, 1e-9);
    EXPECT_NEAR(spring.velocity(0), c.velocity, 1e-9);
    const double h = 1e-5;
    // Scales the tolerance to the forces involved, since rounding in the differences grows with
    // them. For the first row it is 240 × 520 + 1 = 124801, so about 12.5 is allowed. The 1 keeps
    // the tolerance above zero.
    const double scale = std::abs(c.start - c.target) * c.spring.stiffness + std::abs(c.velocity) * c.spring.damping + 1;
    for (double t : {0.01, 0.05, 0.1, 0.2, 0.4}) {
        // A central difference: the error shrinks with h², so a small step is accurate without
        // being lost in rounding.
        const double slope = (spring.position(t + h) - spring.position(t - h)) / (2 * h);
        EXPECT_NEAR(slope, spring.velocity(t), 1e-4 * scale) << "t=" << t;
        const double acceleration = (spring.velocity(t + h) - spring.velocity(t - h)) / (2 * h);
        // The left side of the equation, which should cancel to 0 when position, velocity and
        // acceleration agree.
        const double residual = c.spring.mass * acceleration + c.spring.damping * spring.velocity(t)
                                + c.spring.stiffness * (spring.position(t) - c.target);
        EXPECT_NEAR(residual, 0, 1e-4 * scale) << "t=" << t;
    }
    // No row starts at rest on its target, so being done at 0 would end the animation before its
    // first frame.
    EXPECT_FALSE(spring.isDone(0));
    EXPECT_TRUE(spring.isDone(3));
    EXPECT_NEAR(spring.position(3), c.target, AppSpringSimulation::kRestTolerance);
}

INSTANTIATE_TEST_SUITE_P(AppSpringSimulation, SpringMotionTest, ::testing::ValuesIn(kSpringMotionCases),
                         [](const auto &info) { return info.param.name; });

TEST(AppSpringSimulationShapeTest, onlyAnUnderdampedSpringOvershootsFromRest)
{
    struct Case {
        AppSpringSimulation::Description spring;
        bool overshoots;
    };
    const Case cases[] = {{{1, 520, 32}, true}, {{1, 380, 22}, true}, {{1, 100, 20}, false}, {{1, 100, 30}, false}};
    for (const Case &c : cases) {
        // Starts with no velocity, so passing the target can come from low damping alone.
        const AppSpringSimulation spring(c.spring, 0, 100, 0);
        double highest = 0;
        for (int frame = 0; frame < 200; ++frame)
            highest = std::max(highest, spring.position(frame / 100.0));
        // The small margin keeps rounding near the target from counting as an overshoot for a
        // spring that merely approaches it.
        EXPECT_EQ(highest > 100 + 1e-6, c.overshoots) << c.spring.stiffness << "/" << c.spring.damping;
    }
}

TEST(AppSpringSimulationShapeTest, aStartOnTheTargetAtRestIsDoneAtOnce)
{
    // Neither distance nor speed is left, so an animator needs no frame at all.
    const AppSpringSimulation spring({1, 520, 32}, 40, 40, 0);
    EXPECT_TRUE(spring.isDone(0));
    EXPECT_EQ(spring.position(0.5), 40);
}

TEST(AppSpringSimulationShapeTest, invalidParametersStayFinite)
{
    // Zero mass and stiffness would lead to a division by zero, and negative damping to a growing
    // motion. The test asks for finite numbers, not for a particular path.
    const AppSpringSimulation spring({0, 0, -5}, 0, 10, 0);
    for (double t : {0.0, 0.1, 1.0}) {
        EXPECT_TRUE(std::isfinite(spring.position(t))) << t;
        EXPECT_TRUE(std::isfinite(spring.velocity(t))) << t;
    }
}
