/*
 * Writes an amount with two decimals, a dot between thousands and a comma before the decimals.
 */
#include "core/utils/currency_formatter.h"

#include "core/utils/fixed_point_text.h"
#include "core/utils/text_parsing_helpers.h"

#include <cmath>

namespace quorvalin {

QString CurrencyFormatter::format(double value)
{
    if (!std::isfinite(value))
        return FixedPointText::notANumberText();
    const QString fixed = FixedPointText::format(value, 2);
    // With two decimals there is always a point to split at: 1234.5 becomes "1234.50", then
    // "1.234" and "50".
    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    return TextParsingHelpers::formatIntegerThousands(fixed.left(point), QLatin1Char('.'))
           + QLatin1Char(',') + fixed.mid(point + 1);
}

} // namespace quorvalin
