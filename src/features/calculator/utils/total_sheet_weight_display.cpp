/*
 * Rounds the weight up to the next ten before formatting it without decimals: 1231 becomes 1240,
 * 1230 stays, and infinity gives 0.
 */
#include "features/calculator/utils/total_sheet_weight_display.h"

#include "core/utils/locale_number_helper.h"

#include <cmath>

namespace quorvalin::TotalSheetWeightDisplay {

QString format(const QString &numberLanguage, double weightKg)
{
    const double rounded = weightKg > 0 && std::isfinite(weightKg) ? std::ceil(weightKg / 10.0) * 10.0 : 0.0;
    return LocaleNumberHelper::format(numberLanguage, rounded, 0);
}

} // namespace quorvalin::TotalSheetWeightDisplay
