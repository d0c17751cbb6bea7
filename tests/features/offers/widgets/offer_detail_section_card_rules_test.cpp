/*
 * Checks that the label column of the offer detail card is sized by its widest label, measured
 * with the same font that the rules hand out.
 */
#include "features/offers/widgets/offer_detail_section_card_rules.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvalin;

TEST(OfferDetailSectionCardRulesTest, theLabelColumnIsTheWidestLabelRoundedUpPlusEight)
{
    const QFont font = OfferDetailSectionCardRules::labelFont();
    EXPECT_EQ(font.pixelSize(), 12);
    const QFontMetricsF metrics(font);
    // Computed from live metrics, because the width of a text depends on the fonts installed on
    // the machine.
    const int wide = int(std::ceil(metrics.horizontalAdvance(QStringLiteral("Customer title")))) + 8;

    // With no labels, or only empty ones, the padding of 8 remains.
    EXPECT_EQ(OfferDetailSectionCardRules::resolveLabelWidth({}, font, 1.0), 8);
    EXPECT_EQ(OfferDetailSectionCardRules::resolveLabelWidth({QString(), QString()}, font, 1.0), 8);
    EXPECT_EQ(OfferDetailSectionCardRules::resolveLabelWidth({QStringLiteral("City"), QStringLiteral("Customer title"), QString()}, font, 1.0), wide);
    // Leaving out font and scale must give the same width as labelFont with scale 1.0.
    EXPECT_EQ(OfferDetailSectionCardRules::resolveLabelWidth({QStringLiteral("Customer title")}), wide);
    EXPECT_GT(OfferDetailSectionCardRules::resolveLabelWidth({QStringLiteral("Customer title")}, font, 1.5), wide);
}
