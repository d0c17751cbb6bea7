/*
 * Checks that the accounting split of an offer's cost is the same whichever language the app is
 * shown in. The expected figures are summed from the bill's name keys and then compared with what
 * AccountingBomCostBreakdown::fromOffer returns. Both sides read the process-wide AppSettings, so
 * each pass first switches the locale and only then computes the two splits.
 */
#include "core/stores/app_settings_test_support.h"
#include "core/utils/label_translation.h"
#include "features/calculator/services/bom_calculator_service.h"
#include "features/offers/utils/offer_tank_dimensions.h"
#include "features/orders/utils/accounting_bom_cost_breakdown.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"

#include <QLocale>
#include <QSet>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// The split as the bill's line keys give it, independent of the names shown.
AccountingBomCostBreakdown splitByLineKeys(const Offer &offer)
{
    const AppSettings &settings = AppSettings::instance();
    const BomCalculatorService calculator(OfferTankDimensions::toTankParameters(offer), settings.thicknessRules(), settings.priceParams(),
                                          offer.thicknessSnapshot());
    // Adds up the TL totals of the bill lines whose key is in the set. A key the bill does not
    // hold adds nothing, which is why several keys can be listed for one group.
    const auto sum = [&](const QSet<QString> &keys) {
        double total = 0;
        for (const BomItem &item : calculator.getBomItems(settings.usdRate()))
            total += keys.contains(item.nameKey()) ? item.totalPriceTl() : 0;
        return total;
    };
    AccountingBomCostBreakdown split;
    split.productionLabor = sum({"bom_item_uretim_isciligi", "bom_item_labor"});
    split.shipping = sum({"bom_item_nakliye", "bom_item_transport", "bom_item_transport_base"});
    split.assemblyLabor = sum({"bom_item_montaj_isciligi", "bom_item_montage"});
    split.assemblyPremium = sum({"bom_item_montaj_primi", "bom_item_montage_bonus"});
    // Material is the remainder, so it has to be computed after the four sums. A line whose key is
    // in none of the sets above lands here.
    split.material = calculator.totalCostTl(settings.usdRate()) - split.productionLabor - split.shipping - split.assemblyLabor -
                     split.assemblyPremium;
    return split;
}

class AccountingBomCostBreakdownTest : public ProcessWideSettingsTest {};

TEST_F(AccountingBomCostBreakdownTest, TheSplitIsTheSameInTurkishEnglishAndGerman)
{
    Offer::Fields stainless = sampleOffer().fields();
    // The second offer is a stainless variant with a half module, so two different bills go
    // through the comparison.
    stainless.isStainless = true;
    stainless.aHalf = 1;
    const Offer offers[] = {sampleOffer(), Offer(stainless)};
    for (const Offer &offer : offers) {
        SCOPED_TRACE(offer.isStainless());
        std::optional<AccountingBomCostBreakdown> first;
        // Collects the shipping line's name in each language. If the locale switch had no effect,
        // the set would keep one entry and the comparisons would prove nothing about language.
        QSet<QString> shippingNames;
        for (const QLocale::Language language : {QLocale::Turkish, QLocale::English, QLocale::German}) {
            SCOPED_TRACE(QLocale::languageToString(language).toStdString());
            run(AppSettings::instance().setLocale(QLocale(language)));
            shippingNames.insert(LabelTranslation::translate(QStringLiteral("bom_item_nakliye")));
            const AccountingBomCostBreakdown split = AccountingBomCostBreakdown::fromOffer(offer);
            const AccountingBomCostBreakdown expected = splitByLineKeys(offer);
            EXPECT_DOUBLE_EQ(split.productionLabor, expected.productionLabor);
            EXPECT_DOUBLE_EQ(split.shipping, expected.shipping);
            EXPECT_DOUBLE_EQ(split.assemblyLabor, expected.assemblyLabor);
            EXPECT_DOUBLE_EQ(split.assemblyPremium, expected.assemblyPremium);
            EXPECT_DOUBLE_EQ(split.material, expected.material);
            // Every part is there, so no group was missed by its names.
            EXPECT_GT(split.productionLabor, 0);
            EXPECT_GT(split.shipping, 0);
            EXPECT_GT(split.assemblyLabor, 0);
            EXPECT_GT(split.assemblyPremium, 0);
            EXPECT_GT(split.material, 0);
            // Turkish runs first and its split becomes the reference for this offer; English and
            // German must then equal it.
            if (first) {
                EXPECT_EQ(split, *first);
            } else {
                first = split;
            }
        }
        // The lines were named in more than one language.
        EXPECT_GE(shippingNames.size(), 2);
    }
}

} // namespace
