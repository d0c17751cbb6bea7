/*
 * Converts between a signed adjustment percentage and a digits field with a separate sign flag.
 * initialText drops the sign for the field, withoutLeadingSign takes a typed minus out of it, and
 * parse joins the digits and the flag again.
 */
#include "features/settings/utils/payment_adjustment_input.h"

#include "core/utils/locale_number_helper.h"
#include "features/settings/models/payment_type_config.h"

#include <algorithm>
#include <cmath>

namespace quorvalin {

QString PaymentAdjustmentInput::decimalSeparator(const QString &lang)
{
    return LocaleNumberHelper::usesCommaDecimal(lang) ? QStringLiteral(",") : QStringLiteral(".");
}

std::optional<TextEditValue> PaymentAdjustmentInput::withoutLeadingSign(const TextEditValue &value)
{
    if (!value.text.startsWith(QLatin1Char('-')))
        return std::nullopt;
    TextEditValue stripped;
    stripped.text = value.text.mid(1);
    const int size = int(stripped.text.size());
    // Both ends move left by one for the removed character; the clamp keeps a caret that stood
    // before the sign at 0 instead of -1.
    stripped.selectionBase = std::clamp(value.selectionBase - 1, 0, size);
    stripped.selectionExtent = std::clamp(value.selectionExtent - 1, 0, size);
    return stripped;
}

double PaymentAdjustmentInput::parse(const QString &text, const QString &lang, bool negative)
{
    QString digits = text.trimmed();
    const QString separator = decimalSeparator(lang);
    // A number still being typed, such as "12," in German, is read as "12".
    if (digits.endsWith(separator))
        digits.chop(separator.size());
    if (digits.isEmpty())
        return 0;
    const std::optional<double> value = LocaleNumberHelper::tryParse(digits, lang);
    if (!value)
        return 0;
    // The flag alone decides the sign: a parsed -5 with the flag unset gives 5.
    const double magnitude = std::abs(*value);
    return std::clamp(negative ? -magnitude : magnitude, PaymentTypeConfig::kMinAdjustmentPercent,
                      PaymentTypeConfig::kMaxAdjustmentPercent);
}

QString PaymentAdjustmentInput::initialText(const QString &lang, double adjustmentPercent)
{
    return LocaleNumberHelper::format(lang, std::abs(adjustmentPercent));
}

} // namespace quorvalin
