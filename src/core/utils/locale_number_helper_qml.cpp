/*
 * Hands QML's calls to the C++ helper, turning its optional arguments and results into types that
 * QML can handle.
 */
#include "core/utils/locale_number_helper_qml.h"

#include "core/utils/locale_number_helper.h"

#include <algorithm>

namespace quorvalin {

QString LocaleNumberHelperQml::format(const QString &numberLanguage, double value)
{
    return LocaleNumberHelper::format(numberLanguage, value);
}

QString LocaleNumberHelperQml::format(const QString &numberLanguage, double value, int fractionDigits)
{
    // Passing a count selects fixed decimals: in "en", 2.5 with 2 gives "2.50", where the overload
    // without it gives "2.5".
    return LocaleNumberHelper::format(numberLanguage, value, std::max(fractionDigits, 0));
}

QString LocaleNumberHelperQml::formatPercentage(const QString &formattedNumber, const QString &numberLanguage)
{
    return LocaleNumberHelper::formatPercentage(formattedNumber, numberLanguage);
}

QVariant LocaleNumberHelperQml::tryParse(const QString &text, const QString &numberLanguage)
{
    const std::optional<double> value = LocaleNumberHelper::tryParse(text, numberLanguage);
    // A QVariant that holds nullptr arrives in QML as null; an invalid one would arrive as
    // undefined.
    return value ? QVariant(*value) : QVariant::fromValue(nullptr);
}

} // namespace quorvalin
