/*
 * Rebuilds the typed text from left to right, keeping only what fits a signed decimal number and
 * ignoring the old value. With the separator "," and limits of 2 and 2, "-12.345" becomes
 * "-12,34".
 */
#include "common/app_input/signed_locale_decimal_input_formatter.h"

#include <algorithm>

namespace quorvalin {

namespace {

// Each of these values fits one UTF-16 unit, so testing a single QChar is enough.
bool isDashLookAlike(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x2212 || u == 0x2013 || u == 0xFE63 || u == 0x05BE;
}

} // namespace

SignedLocaleDecimalInputFormatter::SignedLocaleDecimalInputFormatter(QObject *parent) : QObject(parent) {}

SignedLocaleDecimalInputFormatter::SignedLocaleDecimalInputFormatter(QString decimalSeparator, int maxIntegerDigits,
                                                                     int maxFractionDigits, QObject *parent)
    : QObject(parent),
      m_decimalSeparator(std::move(decimalSeparator)),
      m_maxIntegerDigits(maxIntegerDigits),
      m_maxFractionDigits(maxFractionDigits)
{
}

TextEditValue SignedLocaleDecimalInputFormatter::formatEditUpdate(const TextEditValue & /*oldValue*/,
                                                                  const TextEditValue &newValue) const
{
    QString output;
    // The 2 leaves room for a sign and a separator; this is only a capacity hint.
    output.reserve(std::min<qsizetype>(newValue.text.size(), m_maxIntegerDigits + m_maxFractionDigits + 2));
    bool separatorSeen = false;
    int integerDigits = 0;
    int fractionDigits = 0;
    for (const QChar typed : newValue.text) {
        const QChar c = isDashLookAlike(typed) ? QChar(u'-') : typed;
        if (c == u'-') {
            // A dash counts only before anything else was kept, so "1-2" gives "12".
            if (output.isEmpty())
                output += c;
        } else if (c == u',' || c == u'.') {
            // The first comma or point wins; later ones are dropped and the digits after them
            // still count as fraction.
            if (!separatorSeen) {
                output += m_decimalSeparator;
                separatorSeen = true;
            }
        } else if (c >= u'0' && c <= u'9') {
            if (!separatorSeen && integerDigits < m_maxIntegerDigits) {
                output += c;
                ++integerDigits;
            } else if (separatorSeen && fractionDigits < m_maxFractionDigits) {
                output += c;
                ++fractionDigits;
            }
        }
    }
    // Unchanged text goes back with its own selection.
    if (output == newValue.text)
        return newValue;
    const int length = int(output.size());
    // Offsets past the shortened text move to its end: when "123" is cut to "12", a caret at 3
    // goes to 2.
    return {output, std::clamp(newValue.selectionBase, 0, length), std::clamp(newValue.selectionExtent, 0, length)};
}

void SignedLocaleDecimalInputFormatter::setDecimalSeparator(const QString &separator)
{
    if (separator == m_decimalSeparator)
        return;
    m_decimalSeparator = separator;
    // One signal serves all three properties; text already in a field is not reformatted here.
    Q_EMIT changed();
}

void SignedLocaleDecimalInputFormatter::setMaxIntegerDigits(int digits)
{
    if (digits == m_maxIntegerDigits)
        return;
    m_maxIntegerDigits = digits;
    Q_EMIT changed();
}

void SignedLocaleDecimalInputFormatter::setMaxFractionDigits(int digits)
{
    if (digits == m_maxFractionDigits)
        return;
    m_maxFractionDigits = digits;
    Q_EMIT changed();
}

} // namespace quorvalin
