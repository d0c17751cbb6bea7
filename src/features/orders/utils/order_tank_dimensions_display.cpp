#include "features/orders/utils/order_tank_dimensions_display.h"

#include "core/utils/locale_number_helper.h"

namespace quorvalin::OrderTankDimensionsDisplay {

QString formatAxisModules(std::int64_t fullCount, std::int64_t halfCount, const QString &numberLanguage)
{
    const double modules = static_cast<double>(fullCount) + (halfCount >= 1 ? 0.5 : 0.0);
    return LocaleNumberHelper::format(numberLanguage, modules);
}

} // namespace quorvalin::OrderTankDimensionsDisplay

// STUB below: the records engineer completes this file.
namespace quorvalin::OrderTankDimensionsDisplay {

QString formatModuleConfigurationAxes(std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t,
                                      const QString &)
{
    return {};
}
QString formatModuleConfiguration(const Order &, const QString &) { return {}; }
QString formatModuleConfigurationFromOffer(const Offer &, const QString &) { return {}; }
std::optional<QString> formatTankSizeM(const Order &, const QString &) { return std::nullopt; }

} // namespace quorvalin::OrderTankDimensionsDisplay
