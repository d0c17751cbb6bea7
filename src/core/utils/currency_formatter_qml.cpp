/*
 * Passes QML calls on to CurrencyFormatter, so both sides show identical text.
 */
#include "core/utils/currency_formatter_qml.h"

#include "core/utils/currency_formatter.h"

namespace quorvalin {

QString CurrencyFormatterQml::format(double value)
{
    return CurrencyFormatter::format(value);
}

} // namespace quorvalin
