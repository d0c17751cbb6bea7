/*
 * Decides whether a price text is acceptable. Absence is tested before parsing, so an empty field
 * gets its own error key, while unreadable and negative texts share one.
 */
#include "features/settings/utils/price_parameter_value_validator.h"

#include "core/utils/locale_number_helper.h"

namespace quorvalin {

std::optional<QString> PriceParameterValueValidator::validateKey(const std::optional<QString> &text, const QString &lang)
{
    if (!text || text->isEmpty())
        return QStringLiteral("required_field");
    const std::optional<double> value = LocaleNumberHelper::tryParse(*text, lang);
    if (value && *value >= 0)
        return std::nullopt;
    return QStringLiteral("invalid_value");
}

} // namespace quorvalin
