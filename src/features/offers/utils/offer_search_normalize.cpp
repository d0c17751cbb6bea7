#include "features/offers/utils/offer_search_normalize.h"

#include "common/utils/record_search_text.h"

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

} // namespace

void appendNormalized(QString &into, QStringView text)
{
    // One pass straight into the string's storage: the lists normalise hundreds of thousands of
    // fields on their first search.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).isSpace())
        ++begin;
    while (end > begin && text.at(end - 1).isSpace())
        --end;
    const qsizetype start = into.size();
    // Lower case keeps a character in its plane, so the text never grows; the check below only
    // guards that.
    into.resize(start + (end - begin));
    qsizetype written = start;
    const auto put = [&into, &written](char32_t c) {
        const qsizetype units = QChar::requiresSurrogates(c) ? 2 : 1;
        if (written + units > into.size())
            into.resize(written + units);
        QChar *out = into.data() + written;
        if (units == 2) {
            out[0] = QChar(QChar::highSurrogate(c));
            out[1] = QChar(QChar::lowSurrogate(c));
        } else {
            out[0] = QChar(char16_t(c));
        }
        written += units;
    };
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x80) {
            // Every ASCII capital, I included, only lowers.
            put(c >= u'A' && c <= u'Z' ? char32_t(c + (u'a' - u'A')) : char32_t(c));
        } else if (c == RecordSearchText::kFieldSeparator) {
            continue;
        } else if (QChar::isHighSurrogate(c) && i + 1 < end && text.at(i + 1).isLowSurrogate()) {
            put(QChar::toLower(QChar::surrogateToUcs4(c, text.at(i + 1).unicode())));
            ++i;
        } else {
            put(foldedLower(c));
        }
    }
    into.truncate(written);
}

QString normalize(const QString &text)
{
    QString result;
    appendNormalized(result, text);
    return result;
}

} // namespace quorvalin::OfferSearchNormalize
