/*
 * Turns module counts into one outer size text in metres. The revision and offer versions only
 * unpack their six counts and pass them to the first function, so both sources are formatted alike
 * and can be compared on screen.
 */
#include "features/order_revisions/utils/order_tank_dimensions_revision_display.h"

#include "features/orders/utils/order_tank_dimensions.h"
#include "features/orders/utils/order_tank_dimensions_display.h"

#include <optional>

namespace quorvalin::OrderTankDimensionsRevisionDisplay {

QString formatRevisionDetailOuterDimensions(std::int64_t aFull, std::int64_t aHalf, std::int64_t bFull, std::int64_t bHalf,
                                            std::int64_t hFull, std::int64_t hHalf, const QString &numberLanguage)
{
    // The module helpers give centimetres and the formatter takes metres, so 378 becomes 3.78.
    const std::optional<QString> text = OrderTankDimensionsDisplay::formatSizeM(
        OrderTankDimensions::lengthCmFromModules(aFull, aHalf) / 100, OrderTankDimensions::lengthCmFromModules(bFull, bHalf) / 100,
        OrderTankDimensions::heightCmFromModules(hFull, hHalf) / 100, numberLanguage);
    return text.value_or(QStringLiteral("-"));
}

// All six counts have the same type, so a swapped pair would compile and show a wrong size; keep
// the order a, b, h with full before half.
QString formatRevisionDetailOuterDimensionsFromRevision(const OrderRevisionRequestedConfiguration &configuration,
                                                        const QString &numberLanguage)
{
    return formatRevisionDetailOuterDimensions(configuration.aFull, configuration.aHalf, configuration.bFull, configuration.bHalf,
                                               configuration.hFull, configuration.hHalf, numberLanguage);
}

QString formatRevisionDetailOuterDimensionsFromOffer(const Offer &offer, const QString &numberLanguage)
{
    return formatRevisionDetailOuterDimensions(offer.aFull(), offer.aHalf(), offer.bFull(), offer.bHalf(), offer.hFull(),
                                               offer.hHalf(), numberLanguage);
}

} // namespace quorvalin::OrderTankDimensionsRevisionDisplay
