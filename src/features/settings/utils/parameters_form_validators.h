#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// Field validators of the parameter editor sheets. Each returns the translation key of the
// error to show under the field (the field translates it), or nothing when the text is fine.
namespace ParametersFormValidators {

// "required_field" when the trimmed text is empty.
std::optional<QString> requiredField(const std::optional<QString> &text);
// requiredField, then "please_enter_valid_number" unless the text reads as a number above 0
// in number language `lang`.
std::optional<QString> positiveNumber(const std::optional<QString> &text, const QString &lang);
// requiredField, then "please_enter_ratio_between_0_100" unless the text reads as a number
// from 0 to 100 in number language `lang`.
std::optional<QString> ratePercent(const std::optional<QString> &text, const QString &lang);

} // namespace ParametersFormValidators

} // namespace quorvalin
