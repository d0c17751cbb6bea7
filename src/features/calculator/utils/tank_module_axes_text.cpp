/*
 * Writes a tank's three axes as module counts, each axis formatted on its own and then joined in
 * the order A, B, H.
 */
#include "features/calculator/utils/tank_module_axes_text.h"

#include "core/utils/locale_number_helper.h"

namespace quorvalin::TankModuleAxesText {

QString axis(std::int64_t fullCount, std::int64_t halfCount, const QString &numberLanguage)
{
    // The half count works as a flag: 2 full with 1 half gives 2.5, and a half count of 3 still
    // gives 2.5.
    const double modules = static_cast<double>(fullCount) + (halfCount >= 1 ? 0.5 : 0.0);
    return LocaleNumberHelper::format(numberLanguage, modules);
}

QString axes(std::int64_t aFull, std::int64_t aHalf, std::int64_t bFull, std::int64_t bHalf, std::int64_t hFull, std::int64_t hHalf,
             const QString &numberLanguage)
{
    const QString separator = QStringLiteral(" × ");
    return axis(aFull, aHalf, numberLanguage) + separator + axis(bFull, bHalf, numberLanguage) + separator
        + axis(hFull, hHalf, numberLanguage);
}

} // namespace quorvalin::TankModuleAxesText
