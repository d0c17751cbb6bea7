/*
 * Rounds doubles to decimal text and converts between that text and the tr, de and en number
 * styles. fixedPoint does the rounding; roundTo reads its result back through parseDecimal, and
 * format adds the separators of the language. In the other direction tryParse checks a typed text,
 * reduces it to the plain form with "." and hands it to parseDecimal. The functions share no
 * state, and the plain form does not depend on the system locale.
 */
#include "features/settings/utils/pricing_number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace quorvalin::pricing_number_text {

namespace {

bool usesCommaDecimals(const QString &lang)
{
    return lang == QLatin1String("tr") || lang == QLatin1String("de");
}

QString groupThousands(const QString &digits, QChar group)
{
    if (digits.isEmpty())
        return digits;
    QString result;
    // The first group takes the remainder: "1234567" has a head of 1 and gives "1,234,567" with a
    // comma. With six digits the head is empty and the loop fills the result alone.
    const qsizetype head = digits.size() % 3;
    if (head > 0)
        result += digits.left(head);
    for (qsizetype i = head; i < digits.size(); i += 3) {
        if (!result.isEmpty())
            result += group;
        result += digits.mid(i, 3);
    }
    return result;
}

bool isLocalizedNumericInput(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') || c == QLatin1Char('.'))
            continue;
        // A minus counts only as the first character; a plus sign, an exponent or an inner space
        // makes the text unreadable.
        if (c == QLatin1Char('-') && i == 0)
            continue;
        return false;
    }
    return true;
}

// Checks the grouped integer part: non-empty groups, every group after the first of three characters.
bool groupsAreValid(QString integerPart, QChar group)
{
    if (integerPart.startsWith(QLatin1Char('-')))
        integerPart.remove(0, 1);
    // The split keeps empty parts, so a leading, trailing or doubled separator shows up as an
    // empty group and is refused.
    const QStringList groups = integerPart.split(group);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (groups.at(i).isEmpty())
            return false;
        if (i > 0 && groups.at(i).size() != 3)
            return false;
    }
    return true;
}

} // namespace

std::string fixedPoint(double value, int digits)
{
    // NaN and infinity leave early because the steps below rely on digits around a decimal point.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (digits < 0)
        digits = 0;
    // A double's exact decimal expansion has at most 1074 fractional digits, so 1100 digits
    // are the exact value; the rounding below then looks at the true binary value.
    std::array<char, 1500> buffer{};
    // The largest double has 309 integer digits, so with the point and 1100 decimals the text
    // takes 1410 characters and fits the buffer. The sign is left out and put back at the end, so
    // that ties round away from zero on both sides.
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                       std::chars_format::fixed, 1100);
    const std::string exact(buffer.data(), written.ptr);
    const auto point = exact.find('.');
    std::string integer = exact.substr(0, point);
    const std::string fraction = exact.substr(point + 1);

    std::string kept = integer + fraction.substr(0, static_cast<size_t>(digits));
    // As the expansion is exact, the first dropped digit decides alone. 0.125 with two decimals
    // gives 0.13, while 1.005 is stored slightly below its written value and gives 1.00. The index
    // requires that digits is at most 1100.
    if (fraction[static_cast<size_t>(digits)] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0) {
            if (kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
                --i;
            } else {
                ++kept[static_cast<size_t>(i)];
                break;
            }
        }
        // The carry ran through every digit: 9.99 with one decimal keeps "99", which turns into
        // "00" and then "100".
        if (i < 0)
            kept.insert(kept.begin(), '1');
    }
    // Counted from the end, because a carry can lengthen the integer part: "100" with one decimal
    // splits into 10 and 0.
    const size_t integerLength = kept.size() - static_cast<size_t>(digits);
    std::string result = kept.substr(0, integerLength);
    if (digits > 0)
        result += "." + kept.substr(integerLength);
    if (value < 0)
        result.insert(result.begin(), '-');
    return result;
}

std::optional<double> parseDecimal(const std::string &text)
{
    if (text.empty())
        return std::nullopt;
    double parsed = 0;
    const char *begin = text.data();
    const char *end = text.data() + text.size();
    const auto result = std::from_chars(begin, end, parsed, std::chars_format::general);
    // from_chars stops at the first character it cannot use, so without the end check "12x" would
    // pass as 12.
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return parsed;
}

double roundTo(double value, int digits)
{
    if (!std::isfinite(value))
        return value;
    return parseDecimal(fixedPoint(value, digits)).value_or(value);
}

QString format(const QString &lang, double value, std::optional<int> fractionDigits)
{
    const bool comma = usesCommaDecimals(lang);
    const QChar group = comma ? QLatin1Char('.') : QLatin1Char(',');
    const QChar decimal = comma ? QLatin1Char(',') : QLatin1Char('.');

    std::string fixed;
    if (fractionDigits) {
        fixed = fixedPoint(value, *fractionDigits);
    } else if (std::isfinite(value) && value == std::trunc(value)) {
        fixed = fixedPoint(value, 0);
    } else {
        fixed = fixedPoint(value, 2);
        // 2.999 became "3.00" and loses its decimals; 2.5 became "2.50" and loses one zero.
        if (fixed.size() >= 3 && fixed.compare(fixed.size() - 3, 3, ".00") == 0)
            fixed.erase(fixed.size() - 3);
        else if (fixed.find('.') != std::string::npos && fixed.back() == '0')
            fixed.pop_back();
    }
    // Grouping would put separators between the letters of these words.
    if (!std::isfinite(value))
        return QString::fromStdString(fixed);

    QString text = QString::fromStdString(fixed);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString integerPart = point < 0 ? text : text.left(point);
    const QString decimalPart = point < 0 ? QString() : text.mid(point + 1);
    QString sign;
    // The minus must not count as a digit, or -123456 would be grouped as "-,123,456".
    if (integerPart.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        integerPart.remove(0, 1);
    }
    QString result = sign + groupThousands(integerPart, group);
    if (!decimalPart.isEmpty())
        result += decimal + decimalPart;
    return result;
}

QString formatPercentage(const QString &numberText, const QString &lang)
{
    if (lang == QLatin1String("tr"))
        return QStringLiteral("%") + numberText;
    if (lang == QLatin1String("de"))
        return numberText + QStringLiteral(" %");
    return numberText + QStringLiteral("%");
}

std::optional<double> tryParse(const QString &input, const QString &lang)
{
    const QString text = input.trimmed();
    if (text.isEmpty() || !isLocalizedNumericInput(text))
        return std::nullopt;
    const bool comma = usesCommaDecimals(lang);
    const QChar group = comma ? QLatin1Char('.') : QLatin1Char(',');
    const QChar decimal = comma ? QLatin1Char(',') : QLatin1Char('.');

    if (text.count(decimal) > 1)
        return std::nullopt;
    // Grouping is optional, but once used it must be regular: in German "1.234,5" reads as 1234.5,
    // while "1.23" is refused instead of passing as 123.
    if (text.contains(group)) {
        const qsizetype decimalAt = text.indexOf(decimal);
        const QString integerPart = decimalAt < 0 ? text : text.left(decimalAt);
        const QString decimals = decimalAt < 0 ? QString() : text.mid(decimalAt + 1);
        if (decimals.contains(group) || !groupsAreValid(integerPart, group))
            return std::nullopt;
    }
    QString plain = text;
    // Groups must go before the decimal sign is replaced; in the reverse order the new "." would
    // be removed too in tr and de.
    plain.remove(group);
    plain.replace(decimal, QLatin1Char('.'));
    return parseDecimal(plain.toStdString());
}

} // namespace quorvalin::pricing_number_text
