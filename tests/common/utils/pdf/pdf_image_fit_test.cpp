/*
 * Checks how an image is scaled and centred inside a slot with its proportions kept.
 */
#include "common/utils/pdf/pdf_image_fit.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

struct ContainCase {
    QSizeF image;
    QRectF slot;
    QRectF expected;
};

class PdfImageFitTest : public ::testing::TestWithParam<ContainCase> {};

TEST_P(PdfImageFitTest, ContainsWithoutDistortionAndCentres)
{
    EXPECT_EQ(PdfImageFit::contain(GetParam().image, GetParam().slot), GetParam().expected);
}

// For 360 by 160 in 120 by 56 the smaller scale, 1/3, gives a height of 53.33, and half of the
// spare 2.67 goes above. Small images are enlarged; a zero side gives an empty rectangle.
INSTANTIATE_TEST_SUITE_P(Slots, PdfImageFitTest,
                         ::testing::Values(ContainCase{{360, 160}, {0, 0, 120, 56}, {0, 1.333333333333333, 120, 53.333333333333336}},
                                           ContainCase{{100, 200}, {10, 10, 120, 60}, {55, 10, 30, 60}},
                                           ContainCase{{50, 50}, {0, 0, 100, 100}, {0, 0, 100, 100}},
                                           ContainCase{{0, 50}, {0, 0, 100, 100}, {}},
                                           ContainCase{{50, 50}, {0, 0, 0, 100}, {}}));

} // namespace
} // namespace quorvalin
