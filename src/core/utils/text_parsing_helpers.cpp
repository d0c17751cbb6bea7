/*
 * Checks, filters and reshapes text character by character, mostly against ASCII classes, so
 * digits and letters of other scripts do not count as such. The helpers keep no state between
 * calls and report failure by their result. Plain numbers are read by std::from_chars, which
 * ignores the process locale. File names pass through a series of steps whose order matters.
 */
#include "core/utils/text_parsing_helpers.h"

#include <charconv>

namespace quorvalin {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiLetterOrDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isLineWhitespace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool isReservedInFileNames(QChar c)
{
    static const QString reserved = QStringLiteral("\\/:*?\"<>|");
    return reserved.contains(c);
}

int utf8Length(char32_t codePoint)
{
    return codePoint < 0x80 ? 1 : codePoint < 0x800 ? 2 : codePoint < 0x10000 ? 3 : 4;
}

// The longest prefix of whole code points that fits in maxBytes of UTF-8.
QString cutToUtf8Bytes(const QString &text, int maxBytes)
{
    int bytes = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        qsizetype next = end + 1;
        char32_t codePoint = text.at(end).unicode();
        // A surrogate pair is counted and kept as one character of 4 bytes, so the cut cannot fall
        // between its halves; an unpaired surrogate counts as 3.
        if (text.at(end).isHighSurrogate() && next < text.size() && text.at(next).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text.at(end), text.at(next));
            ++next;
        }
        bytes += utf8Length(codePoint);
        if (bytes > maxBytes)
            break;
        // The end moves only once the character has fitted: with 4 bytes allowed, "aé€" takes 1 +
        // 2, the next 3 would make 6, and "aé" stays.
        end = next;
    }
    return text.left(end);
}

} // namespace

bool TextParsingHelpers::isLocalizedNumericInput(const QString &text)
{
    if (text.isEmpty())
        return false;
    // The arrangement of the separators is not checked: "1,,2" and "-" pass, and
    // LocaleNumberHelper::tryParse() refuses them later.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isAsciiDigit(c) || c == QLatin1Char(',') || c == QLatin1Char('.'))
            continue;
        if (c == QLatin1Char('-') && i == 0)
            continue;
        return false;
    }
    return true;
}

QString TextParsingHelpers::formatIntegerThousands(const QString &text, QChar groupCharacter)
{
    if (text.isEmpty())
        return text;
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString digits = negative ? text.mid(1) : text;
    if (digits.isEmpty())
        return text;
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3 + 1);
    qsizetype firstGroup = digits.size() % 3;
    // 1234567 starts with 7 % 3 = 1 digit and gives 1, 234, 567. For 123456 the remainder is 0,
    // and without this line the result would begin with a group character.
    if (firstGroup == 0)
        firstGroup = 3;
    grouped.append(QStringView(digits).left(firstGroup));
    for (qsizetype i = firstGroup; i < digits.size(); i += 3) {
        grouped.append(groupCharacter);
        grouped.append(QStringView(digits).mid(i, 3));
    }
    return negative ? QLatin1Char('-') + grouped : grouped;
}

QString TextParsingHelpers::digitsOnly(const QString &text)
{
    return keepDigitsAnd(text, QString());
}

QString TextParsingHelpers::keepDigitsAnd(const QString &text, const QString &allowed)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (isAsciiDigit(c) || allowed.contains(c))
            kept.append(c);
    }
    return kept;
}

QString TextParsingHelpers::sanitizeFileName(const QString &text, int maxUtf8Bytes)
{
    QString cleaned;
    cleaned.reserve(text.size());
    for (QChar c : text) {
        // Reserved characters become blanks instead of vanishing, so "a/b" gives "a b" and not
        // "ab". Tabs and line breaks stay for the second loop, which makes them blanks.
        if (isReservedInFileNames(c))
            cleaned.append(QLatin1Char(' '));
        else if (c.category() == QChar::Other_Control && !isLineWhitespace(c))
            continue;
        else
            cleaned.append(c);
    }

    QString collapsed;
    collapsed.reserve(cleaned.size());
    for (QChar c : cleaned.trimmed()) {
        if (!isLineWhitespace(c))
            collapsed.append(c);
        else if (!collapsed.endsWith(QLatin1Char(' ')))
            collapsed.append(QLatin1Char(' '));
    }

    // Dots and blanks are skipped together, since blanks may stand between dots: "../../a.pdf" is
    // ".. .. a.pdf" by now and ends as "a.pdf".
    qsizetype start = 0;
    while (start < collapsed.size()
           && (collapsed.at(start) == QLatin1Char('.') || collapsed.at(start) == QLatin1Char(' ')))
        ++start;
    const QString withoutLeadingDots = collapsed.mid(start);
    // The cut can leave a blank at the end, hence the last trim: "abc def" cut to 4 bytes is "abc
    // ", then "abc". A negative limit counts as 0 and gives an empty name.
    return cutToUtf8Bytes(withoutLeadingDots, qMax(0, maxUtf8Bytes)).trimmed();
}

bool TextParsingHelpers::isValidEmail(const QString &text)
{
    if (text.isEmpty() || text.size() > 254)
        return false;
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at <= 0 || text.indexOf(QLatin1Char('@'), at + 1) >= 0)
        return false;
    const QStringView local = QStringView(text).left(at);
    const QStringView domain = QStringView(text).mid(at + 1);
    if (domain.isEmpty() || !domain.contains(QLatin1Char('.')))
        return false;
    for (QChar c : local) {
        if (!isAsciiLetterOrDigit(c) && c != QLatin1Char('.') && c != QLatin1Char('_') && c != QLatin1Char('-'))
            return false;
    }
    for (QChar c : domain) {
        if (!isAsciiLetterOrDigit(c) && c != QLatin1Char('.') && c != QLatin1Char('-'))
            return false;
    }
    // For "b.co" this is 4 - 1 - 1 = 2; a domain that ends in "." gives 0 and fails.
    const qsizetype lastLabelLength = domain.size() - domain.lastIndexOf(QLatin1Char('.')) - 1;
    return lastLabelLength >= 2 && lastLabelLength <= 4;
}

std::optional<double> TextParsingHelpers::tryParsePlainDouble(const QString &text)
{
    QByteArray latin = text.trimmed().toLatin1();
    // std::from_chars takes a leading "-" but no "+", so one "+" is removed first; "++3" fails on
    // its second.
    if (latin.startsWith('+'))
        latin.remove(0, 1);
    if (latin.isEmpty() || latin.startsWith('+'))
        return std::nullopt;
    double value = 0;
    const char *end = latin.constData() + latin.size();
    const auto [stop, error] = std::from_chars(latin.constData(), end, value, std::chars_format::general);
    // "1,5" stops at the comma and "1e999" is out of range; both give nothing.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace quorvalin
