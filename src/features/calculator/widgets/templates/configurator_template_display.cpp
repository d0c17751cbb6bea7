/*
 * Turns module counts and measures into display texts, leaving the number language to
 * LocaleNumberHelper and the summary's wording to DimensionCounterRules. The functions keep no
 * state, and layoutText is three axisLabel results joined together.
 */
#include "features/calculator/widgets/templates/configurator_template_display.h"

#include "core/utils/locale_number_helper.h"
#include "features/calculator/utils/dimension_counter_rules.h"

namespace quorvalin {

QString ConfiguratorTemplateDisplay::axisLabel(const QString &numberLanguage, int full, bool half)
{
    // QString::number ignores the locale, so a full count has plain digits without grouping in
    // every language.
    if (!half)
        return QString::number(full);
    // One decimal is exact here, as the fraction is always 0.5.
    return LocaleNumberHelper::format(numberLanguage, full + 0.5, 1);
}

QString ConfiguratorTemplateDisplay::layoutText(const QString &numberLanguage, int aFull, bool aHalf, int bFull, bool bHalf, int hFull,
                                                bool hHalf)
{
    return axisLabel(numberLanguage, aFull, aHalf) + QStringLiteral(" × ") + axisLabel(numberLanguage, bFull, bHalf)
           + QStringLiteral(" × ") + axisLabel(numberLanguage, hFull, hHalf);
}

QString ConfiguratorTemplateDisplay::volumeNumber(const QString &numberLanguage, double volumeM3)
{
    return LocaleNumberHelper::format(numberLanguage, volumeM3, 2);
}

QString ConfiguratorTemplateDisplay::dimensionSummary(const QString &numberLanguage, int full, bool half, double metres,
                                                      const QString &moduleUnit, const QString &modulesUnit)
{
    // The half flag becomes part of the count: 2 with a half is passed on as 2.5, without it as
    // 2.0.
    return DimensionCounterRules::summaryText(numberLanguage, full + (half ? 0.5 : 0.0), metres, moduleUnit, modulesUnit);
}

} // namespace quorvalin
