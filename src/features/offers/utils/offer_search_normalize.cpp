#include "features/offers/utils/offer_search_normalize.h"

namespace quorvalin::OfferSearchNormalize {

namespace {

// One character of the normalised text. Every form of the letter i becomes "i" (the dotted
// capital lowers to "i" and a combining dot in Unicode, the dotless i stays dotless), and the
// other Turkish letters lose their marks, since users type them either way ("ISIK" for "Işık").
char32_t foldedLower(char32_t c)
{
    switch (c) {
    case U'I':
    case U'\u0130': // İ
    case U'\u0131': // ı
        return U'i';
    default:
        break;
    }
    const char32_t lower = QChar::toLower(c);
    switch (lower) {
    case U'\u015F': // ş
        return U's';
    case U'\u00E7': // ç
        return U'c';
    case U'\u011F': // ğ
        return U'g';
    case U'\u00F6': // ö
        return U'o';
    case U'\u00FC': // ü
        return U'u';
    default:
        return lower;
    }
}

void appendCodePoint(QString &text, char32_t c)
{
    if (QChar::requiresSurrogates(c)) {
        text.append(QChar(QChar::highSurrogate(c)));
        text.append(QChar(QChar::lowSurrogate(c)));
    } else {
        text.append(QChar(char16_t(c)));
    }
}

} // namespace

QString normalize(const QString &text)
{
    // One pass without intermediate copies: the offers list normalises thousands of fields.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).isSpace())
        ++begin;
    while (end > begin && text.at(end - 1).isSpace())
        --end;
    QString result;
    result.reserve(end - begin);
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < end && text.at(i + 1).isLowSurrogate()) {
            appendCodePoint(result, QChar::toLower(QChar::surrogateToUcs4(c, text.at(i + 1))));
            ++i;
            continue;
        }
        appendCodePoint(result, foldedLower(c.unicode()));
    }
    return result;
}

} // namespace quorvalin::OfferSearchNormalize
