#pragma once

#include <QString>

#include <optional>

namespace quorvalin {

// Validates the text of a price field.
class PriceParameterValueValidator {
public:
    // "required_field" for no text or an empty text (not trimmed), nothing for a number of 0 or
    // more in number language `lang` (the device locale's), else "invalid_value".
    static std::optional<QString> validateKey(const std::optional<QString> &text, const QString &lang);
};

} // namespace quorvalin
