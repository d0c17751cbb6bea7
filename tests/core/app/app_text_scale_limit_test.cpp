/*
 * Checks the factor that clampedFactor returns for a requested system text scale held in a
 * QVariant: numbers stay within 0.0 to 1.3, and whatever gives no usable number falls back to 1.0.
 */
#include "core/app/app_text_scale_limit.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <limits>

using namespace quorvalin;

namespace {

struct TextScaleCase {
    QVariant requested;
    double expected;
};

class AppTextScaleLimitTest : public ::testing::TestWithParam<TextScaleCase> {};

TEST_P(AppTextScaleLimitTest, LimitsTheSystemTextScale)
{
    EXPECT_DOUBLE_EQ(AppTextScaleLimit::clampedFactor(GetParam().requested), GetParam().expected);
}

// NaN has its own row because comparisons with it are false, so bounds alone would not turn it
// into 1.0.
INSTANTIATE_TEST_SUITE_P(Factors, AppTextScaleLimitTest,
                         ::testing::Values(TextScaleCase{QVariant(2.0), 1.3}, TextScaleCase{QVariant(1.3), 1.3},
                                           TextScaleCase{QVariant(0.8), 0.8}, TextScaleCase{QVariant(1.0), 1.0},
                                           TextScaleCase{QVariant(-0.5), 0.0}, TextScaleCase{QVariant(), 1.0},
                                           TextScaleCase{QVariant::fromValue(nullptr), 1.0},
                                           TextScaleCase{QVariant(std::numeric_limits<double>::quiet_NaN()), 1.0},
                                           TextScaleCase{QVariant(QStringLiteral("large")), 1.0}));

} // namespace
