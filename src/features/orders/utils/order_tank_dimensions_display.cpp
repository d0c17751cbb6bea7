/*
 * Formats tank sizes for display, either as module counts per axis or as metres. The order, offer
 * and revision variants unpack their own source and meet in formatModuleConfigurationAxes, so all
 * three read alike. The metre text of an order takes its values from OrderTankDimensions and may
 * be absent. The caller passes the number language in each case; it is not looked up here.
 */
#include "features/orders/utils/order_tank_dimensions_display.h"

#include "core/utils/locale_number_helper.h"
#include "features/calculator/utils/tank_module_axes_text.h"
#include "features/orders/utils/order_tank_dimensions.h"

namespace quorvalin::OrderTankDimensionsDisplay {

namespace {

// Separates the metre values; the module texts get their separator from TankModuleAxesText.
const QString kAxisSeparator = QStringLiteral(" × ");

} // namespace

QString formatAxisModules(std::int64_t fullCount, std::int64_t halfCount, const QString &numberLanguage)
{
    // Shares its text source with the calculator, so a change of format belongs there.
    return TankModuleAxesText::axis(fullCount, halfCount, numberLanguage);
}

QString formatModuleConfigurationAxes(std::int64_t aFull, std::int64_t aHalf, std::int64_t bFull, std::int64_t bHalf,
                                      std::int64_t hFull, std::int64_t hHalf, const QString &numberLanguage)
{
    return TankModuleAxesText::axes(aFull, aHalf, bFull, bHalf, hFull, hHalf, numberLanguage);
}

QString formatModuleConfiguration(const Order &order, const QString &numberLanguage)
{
    // Arguments go in pairs of full and half count for A, B and H; all are integers, so a swapped
    // pair would still compile.
    return formatModuleConfigurationAxes(order.aFull(), order.aHalf(), order.bFull(), order.bHalf(), order.hFull(), order.hHalf(),
                                         numberLanguage);
}

QString formatModuleConfigurationFromOffer(const Offer &offer, const QString &numberLanguage)
{
    return formatModuleConfigurationAxes(offer.aFull(), offer.aHalf(), offer.bFull(), offer.bHalf(), offer.hFull(), offer.hHalf(),
                                         numberLanguage);
}

QString formatModuleConfigurationFromRevision(const OrderRevisionRequestedConfiguration &configuration,
                                              const QString &numberLanguage)
{
    // A revision's half values are tested as yes or no and become a count of 1 or 0, which is what
    // the shared formatter expects.
    return formatModuleConfigurationAxes(configuration.aFull, configuration.aHalf ? 1 : 0, configuration.bFull,
                                         configuration.bHalf ? 1 : 0, configuration.hFull, configuration.hHalf ? 1 : 0,
                                         numberLanguage);
}

std::optional<QString> formatSizeM(double lengthM, double widthM, double heightM, const QString &numberLanguage)
{
    // One size of 0 or less drops the whole text, so a partly known size such as 1.20 × 0 × 1.50
    // is not shown.
    if (lengthM <= 0 || widthM <= 0 || heightM <= 0)
        return std::nullopt;
    // Two decimals for each size, with one unit at the end for all three.
    return LocaleNumberHelper::format(numberLanguage, lengthM, 2) + kAxisSeparator +
           LocaleNumberHelper::format(numberLanguage, widthM, 2) + kAxisSeparator +
           LocaleNumberHelper::format(numberLanguage, heightM, 2) + QStringLiteral(" m");
}

std::optional<QString> formatTankSizeM(const Order &order, const QString &numberLanguage)
{
    // A missing legacy size arrives as 0, so an order lacking one of its three sizes gets no text.
    return formatSizeM(OrderTankDimensions::lengthM(order), OrderTankDimensions::widthM(order), OrderTankDimensions::heightM(order),
                       numberLanguage);
}

} // namespace quorvalin::OrderTankDimensionsDisplay
