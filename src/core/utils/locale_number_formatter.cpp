/*
 * Rewrites a number field after each edit: group characters are taken out, digits and one decimal
 * character kept, and the integer part grouped again from the right.
 */
#include "core/utils/locale_number_formatter.h"

#include "core/utils/locale_number_helper.h"
#include "core/utils/text_parsing_helpers.h"

namespace quorvalin {

TextEditValue LocaleNumberFormatter::formatEditUpdate(const TextEditValue &oldValue,
                                                      const TextEditValue &newValue) const
{
    const QChar group = LocaleNumberHelper::groupCharacter(m_numberLanguage);
    const QChar decimal = LocaleNumberHelper::decimalCharacter(m_numberLanguage);

    QString text = newValue.text;
    // In "tr", a 5 typed after "1.234" gives "1.2345"; without its group character this is 12345
    // and comes back as "12.345".
    text.remove(group);
    if (text.count(decimal) > 1)
        return oldValue;
    text = TextParsingHelpers::keepDigitsAnd(text, QString(decimal));

    const qsizetype decimalAt = text.indexOf(decimal);
    const QString integerPart = decimalAt < 0 ? text : text.left(decimalAt);
    QString result = TextParsingHelpers::formatIntegerThousands(integerPart, group);
    // Decimals past the second are cut, not rounded: "1,239" becomes "1,23".
    if (decimalAt >= 0)
        result += decimal + text.mid(decimalAt + 1, 2);
    return TextEditValue::withCaretAtEnd(result);
}

} // namespace quorvalin
