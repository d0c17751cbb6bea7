/*
 * Converts between doubles and the grouped text of a number language. Writing makes a fixed text
 * with "." as decimal point, splits it there, groups the integer part and puts in the language's
 * characters. Reading checks the groups, strips them and goes back to the "." form for
 * std::from_chars. reformat() joins the two, so a text that tryParse() refuses is left alone.
 */
#include "core/utils/locale_number_helper.h"

#include "core/utils/fixed_point_text.h"
#include "core/utils/text_parsing_helpers.h"

#include <QList>
#include <QStringView>

#include <charconv>
#include <cmath>
#include <string>

namespace quorvalin {

namespace {

// Every "."-separated group after the first must have three characters; the first (sign
// aside) must not be empty.
bool groupsAreWellFormed(QStringView integerPart, QChar groupCharacter)
{
    // With "." as the group character "1.234.567" passes, "12.34" and ".123" fail. The length of
    // the first group is not limited, so "1234.567" passes too.
    const QList<QStringView> groups = integerPart.split(groupCharacter);
    for (qsizetype i = 0; i < groups.size(); ++i) {
        QStringView group = groups.at(i);
        if (i == 0 && group.startsWith(QLatin1Char('-')))
            group = group.mid(1);
        if (group.isEmpty())
            return false;
        if (i > 0 && group.size() != 3)
            return false;
    }
    return true;
}

// Reads "-?digits*(.digits*)?" with at least one digit.
std::optional<double> readPlainNumber(const QString &text)
{
    bool hasDigit = false;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            hasDigit = true;
    }
    // A lone "-" or decimal character gets past isLocalizedNumericInput() but holds no number.
    if (!hasDigit)
        return std::nullopt;
    const std::string latin = text.toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(latin.data(), latin.data() + latin.size(), value,
                                              std::chars_format::fixed);
    // Reading must reach the end of the text; a value beyond the range of double comes back as an
    // error and so as nothing.
    if (error != std::errc() || end != latin.data() + latin.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

bool LocaleNumberHelper::usesCommaDecimal(const QString &numberLanguage)
{
    return numberLanguage == QLatin1String("tr") || numberLanguage == QLatin1String("de");
}

QChar LocaleNumberHelper::groupCharacter(const QString &numberLanguage)
{
    return usesCommaDecimal(numberLanguage) ? QLatin1Char('.') : QLatin1Char(',');
}

QChar LocaleNumberHelper::decimalCharacter(const QString &numberLanguage)
{
    return usesCommaDecimal(numberLanguage) ? QLatin1Char(',') : QLatin1Char('.');
}

QString LocaleNumberHelper::format(const QString &numberLanguage, double value,
                                   std::optional<int> fractionDigits)
{
    // Infinity equals its own trunc() and would pass for a whole number below.
    if (!std::isfinite(value))
        return FixedPointText::notANumberText();

    QString fixed;
    if (fractionDigits) {
        fixed = FixedPointText::format(value, *fractionDigits);
    } else if (value == std::trunc(value)) {
        fixed = FixedPointText::format(value, 0);
    } else {
        fixed = FixedPointText::format(value, 2);
        // 2.996 is written "3.00" and loses three characters; 2.5 is written "2.50" and loses one
        // zero.
        if (fixed.endsWith(QLatin1String(".00")))
            fixed.chop(3);
        else if (fixed.endsWith(QLatin1Char('0')))
            fixed.chop(1);
    }

    const qsizetype point = fixed.indexOf(QLatin1Char('.'));
    QString integerPart = point < 0 ? fixed : fixed.left(point);
    const QString decimalPart = point < 0 ? QString() : fixed.mid(point + 1);
    const bool negative = integerPart.startsWith(QLatin1Char('-'));
    // The sign is set aside and put back in front: -1234.5 in "tr" is split into "1234" and "5"
    // and ends as "-1.234,5".
    if (negative)
        integerPart.remove(0, 1);

    QString text = negative ? QStringLiteral("-") : QString();
    text += TextParsingHelpers::formatIntegerThousands(integerPart, groupCharacter(numberLanguage));
    if (!decimalPart.isEmpty())
        text += decimalCharacter(numberLanguage) + decimalPart;
    return text;
}

std::optional<double> LocaleNumberHelper::tryParse(const QString &text, const QString &numberLanguage)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || !TextParsingHelpers::isLocalizedNumericInput(trimmed))
        return std::nullopt;

    const QChar group = groupCharacter(numberLanguage);
    const QChar decimal = decimalCharacter(numberLanguage);
    if (trimmed.count(decimal) > 1)
        return std::nullopt;
    if (trimmed.contains(group)) {
        const qsizetype decimalAt = trimmed.indexOf(decimal);
        const QStringView integerPart = decimalAt < 0 ? QStringView(trimmed) : QStringView(trimmed).left(decimalAt);
        const QStringView decimalPart = decimalAt < 0 ? QStringView() : QStringView(trimmed).mid(decimalAt + 1);
        // In "tr" the text "12.5" is refused here; without the check, stripping the "." would read
        // it as 125.
        if (decimalPart.contains(group) || !groupsAreWellFormed(integerPart, group))
            return std::nullopt;
    }

    QString plain = trimmed;
    // The group character must go before the decimal one is replaced: in "tr" the opposite order
    // would turn "1.234,5" into 12345 instead of 1234.5.
    plain.remove(group);
    plain.replace(decimal, QLatin1Char('.'));
    return readPlainNumber(plain);
}

QString LocaleNumberHelper::reformat(const QString &text, const QString &oldLanguage, const QString &newLanguage,
                                     std::optional<int> fractionDigits)
{
    const std::optional<double> value = tryParse(text, oldLanguage);
    // "1.234,5" from "tr" to "en" becomes "1,234.5"; without fractionDigits a third decimal is
    // lost to rounding.
    return value ? format(newLanguage, *value, fractionDigits) : text;
}

QString LocaleNumberHelper::formatPercentage(const QString &formattedNumber, const QString &numberLanguage)
{
    if (numberLanguage == QLatin1String("tr"))
        return QLatin1Char('%') + formattedNumber;
    if (numberLanguage == QLatin1String("de"))
        return formattedNumber + QStringLiteral(" %");
    return formattedNumber + QLatin1Char('%');
}

} // namespace quorvalin
