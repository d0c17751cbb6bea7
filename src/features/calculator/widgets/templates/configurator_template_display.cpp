#include "features/calculator/widgets/templates/configurator_template_display.h"

#include "core/utils/locale_number_helper.h"

namespace quorvalin {

QString ConfiguratorTemplateDisplay::axisLabel(const QString &numberLanguage, int full, bool half)
{
    if (!half)
        return QString::number(full);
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
    const double count = full + (half ? 0.5 : 0.0);
    const bool plural = numberLanguage == QLatin1String("en") && count != 1.0;
    return LocaleNumberHelper::format(numberLanguage, count) + QLatin1Char(' ') + (plural ? modulesUnit : moduleUnit) + QStringLiteral(" (")
           + LocaleNumberHelper::format(numberLanguage, metres, 2) + QStringLiteral(" m)");
}

} // namespace quorvalin
