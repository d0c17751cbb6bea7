#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// Validates the text of a price field.
namespace PriceParameterValueValidator {

// "required_field" for no text or an empty text (not trimmed), nothing for a number of 0 or
// more in number language `lang` (the device locale's), else "invalid_value".
std::optional<QString> validateKey(const std::optional<QString> &text, const QString &lang);

} // namespace PriceParameterValueValidator

} // namespace quorvalin
