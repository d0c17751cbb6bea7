/*
 * Checks when a material counts as stainless and how its list badge is coloured. The first test
 * runs a flag and a written material text through that decision, then reads the offer and order
 * labels once the language is English. The second takes the stainless answer as input and checks
 * the badge colours, plain and emphasised.
 */
#include "features/offers/utils/list_material_type_label.h"

#include "core/utils/translation_language.h"
#include "features/offers/utils/list_material_badge_style.h"
#include "features/offers/utils/offer_rules_test_support.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

TEST(ListMaterialTypeLabelTest, theFlagOrAnyWrittenStainlessMaterialTextCountsAsStainless)
{
    // A set flag wins even over the text Galvaniz. Without it the text decides: Edelstahl and
    // Stainless also count in capitals, Paslanmaz çelik counts but paslanmaz and PASLANMAZ do not,
    // and a bare grade such as aisi 304 is not enough.
    const struct {
        bool flag;
        const char *material;
        bool stainless;
    } cases[] = {
        {true, "", true},
        {true, "Galvaniz", true},
        {false, "AISI 304 Edelstahl", true},
        {false, "AISI 304 EDELSTAHL", true},
        {false, "Paslanmaz çelik", true},
        {false, "paslanmaz", false},
        {false, "PASLANMAZ", false},
        {false, "Stainless steel sheet", true},
        {false, "STAINLESS", true},
        {false, "Rostfreier Stahl", true},
        {false, "Galvanized steel", false},
        {false, "Verzinkter Stahl", false},
        {false, "aisi 304", false},
        {false, "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isStainlessMaterial(c.flag, QString::fromUtf8(c.material)), c.stainless) << c.flag << " " << c.material;

    Order::Fields orderFields;
    orderFields.material = QStringLiteral("Edelstahl");
    const Order order(orderFields);
    const Offer offer = ruleOffer([](Offer::Fields &f) { f.material = QStringLiteral("Paslanmaz Sac"); });
    EXPECT_TRUE(isStainlessOffer(offer));
    // The label calls take no language argument, so it must be set before them for the English
    // words to hold.
    TranslationLanguage::set(QStringLiteral("en"));
    EXPECT_EQ(offerListMaterialLabel(offer), QStringLiteral("Stainless"));
    EXPECT_EQ(orderListMaterialLabel(order), QStringLiteral("Stainless"));
    EXPECT_EQ(listMaterialTypeLabel(false, QStringLiteral("Galvaniz")), QStringLiteral("Galvanized"));
}

TEST(ListMaterialTypeLabelTest, badgesTintTheMaterialToneAndTurnWhiteWhenEmphasised)
{
    const QColor stainless(0x5C, 0x7A, 0x96);
    const QColor galvanized(0x8B, 0x7E, 0x4B);
    const struct {
        bool emphasized;
        bool isStainless;
        QColor tone;
        double backgroundAlpha;
        QColor foreground;
    } cases[] = {
        {false, true, stainless, 0.14, stainless},
        {false, false, galvanized, 0.14, galvanized},
        {true, true, stainless, 0.38, QColor(Qt::white)},
        {true, false, galvanized, 0.38, QColor(Qt::white)},
    };
    for (const auto &c : cases) {
        const ListMaterialBadgeStyle::Colors colors = ListMaterialBadgeStyle::colors(c.emphasized, c.isStainless);
        // rgb() leaves alpha out, so tone and opacity are checked apart; rgba() on the foreground
        // also demands opaque text.
        EXPECT_EQ(colors.background.rgb(), c.tone.rgb());
        // The tolerance leaves room for alpha rounded to steps of 1/255: 0.14 becomes 36/255,
        // about 0.1412.
        EXPECT_NEAR(colors.background.alphaF(), c.backgroundAlpha, 0.003);
        EXPECT_EQ(colors.foreground.rgba(), c.foreground.rgba());
    }
}
