/*
 * Checks the texts of form fields and answers with an error key or nothing. The number checks run
 * the blank check first, so a blank field is reported as missing rather than malformed, and then
 * parse the trimmed text in the caller's number language.
 */
#include "features/settings/utils/parameters_form_validators.h"

#include "core/utils/locale_number_helper.h"

namespace quorvalin {

std::optional<QString> ParametersFormValidators::requiredField(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return QStringLiteral("required_field");
    return std::nullopt;
}

std::optional<QString> ParametersFormValidators::positiveNumber(const std::optional<QString> &text, const QString &lang)
{
    if (std::optional<QString> required = requiredField(text))
        return required;
    const std::optional<double> value = LocaleNumberHelper::tryParse(text->trimmed(), lang);
    // Negating the comparison refuses 0 and would refuse a NaN too, which compares false with
    // everything.
    if (!value || !(*value > 0))
        return QStringLiteral("please_enter_valid_number");
    return std::nullopt;
}

std::optional<QString> ParametersFormValidators::ratePercent(const std::optional<QString> &text, const QString &lang)
{
    if (std::optional<QString> required = requiredField(text))
        return required;
    const std::optional<double> value = LocaleNumberHelper::tryParse(text->trimmed(), lang);
    // Both ends pass: 0 and 100 are accepted, 100.5 is not.
    if (!value || *value < 0 || *value > 100)
        return QStringLiteral("please_enter_ratio_between_0_100");
    return std::nullopt;
}

} // namespace quorvalin
