#pragma once

#include "core/utils/text_edit_value.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The adjustment field of the payment type sheet: the field holds the digits only, the sign
// lives in a flag beside it. Texts are in the number language `lang` ("tr", "de" or "en").
namespace PaymentAdjustmentInput {

inline constexpr int kMaxIntegerDigits = 2;
inline constexpr int kMaxFractionDigits = 2;

// "," for "tr" and "de", "." otherwise.
QString decimalSeparator(const QString &lang);
// A typed leading "-" moves into the sign flag: the field's value without it, the caret one place
// to the left. Nothing when the text has no leading "-".
std::optional<TextEditValue> withoutLeadingSign(const TextEditValue &value);
// Empty, the separator alone or text that does not parse count as 0; a trailing separator is
// dropped. The absolute value, negated by the flag, clamped to -99..99.
double parse(const QString &text, const QString &lang, bool negative);
// The digits the field starts with: the absolute value with decimals only where needed.
QString initialText(const QString &lang, double adjustmentPercent);

} // namespace PaymentAdjustmentInput

} // namespace quorvalin
