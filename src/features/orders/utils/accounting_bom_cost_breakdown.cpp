#include "features/orders/utils/accounting_bom_cost_breakdown.h"

#include "core/stores/app_settings.h"
#include "core/utils/label_translation.h"
#include "features/calculator/services/bom_calculator_service.h"
#include "features/offers/utils/offer_tank_dimensions.h"

#include <QSet>
#include <QStringList>

#include <vector>

namespace quorvalin {

namespace {

// The bill's lines carry translated names: a group is the set of its keys' texts in the
// language of the moment, so the split is the same in every language. Keys without a text are
// left out, and two keys with one text count a line once.
QSet<QString> costGroupNames(std::optional<const QHash<QString, QString> *> texts, const QStringList &keys)
{
    QSet<QString> names;
    for (const QString &key : keys) {
        const QString name = LabelTranslation::translateIn(texts, key);
        if (!name.isEmpty())
            names.insert(name);
    }
    return names;
}

double costGroupTotal(const std::vector<BomItem> &items, const QSet<QString> &names)
{
    double total = 0;
    for (const BomItem &item : items) {
        if (names.contains(item.name()))
            total += item.totalPriceTl();
    }
    return total;
}

} // namespace

AccountingBomCostBreakdown AccountingBomCostBreakdown::fromOffer(const Offer &offer)
{
    const AppSettings &settings = AppSettings::instance();
    const BomCalculatorService calculator(OfferTankDimensions::toTankParameters(offer), settings.thicknessRules(),
                                          settings.priceParams(), offer.thicknessSnapshot());
    const double usdRate = settings.usdRate();
    const std::vector<BomItem> items = calculator.getBomItems(usdRate);
    const std::optional<const QHash<QString, QString> *> texts = LabelTranslation::currentTexts();

    AccountingBomCostBreakdown breakdown;
    breakdown.productionLabor =
        costGroupTotal(items, costGroupNames(texts, {QStringLiteral("bom_item_uretim_isciligi"), QStringLiteral("bom_item_labor")}));
    breakdown.shipping = costGroupTotal(items, costGroupNames(texts, {QStringLiteral("bom_item_nakliye"), QStringLiteral("bom_item_transport"),
                                                                      QStringLiteral("bom_item_transport_base")}));
    breakdown.assemblyLabor =
        costGroupTotal(items, costGroupNames(texts, {QStringLiteral("bom_item_montaj_isciligi"), QStringLiteral("bom_item_montage")}));
    breakdown.assemblyPremium =
        costGroupTotal(items, costGroupNames(texts, {QStringLiteral("bom_item_montaj_primi"), QStringLiteral("bom_item_montage_bonus")}));
    breakdown.material = calculator.totalCostTl(usdRate) - breakdown.productionLabor - breakdown.assemblyLabor -
                         breakdown.assemblyPremium - breakdown.shipping;
    return breakdown;
}

} // namespace quorvalin
