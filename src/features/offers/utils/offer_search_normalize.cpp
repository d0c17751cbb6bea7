#include "features/offers/utils/offer_search_normalize.h"

namespace quorvalin::OfferSearchNormalize {

namespace {

constexpr char16_t kCapitalDottedI = u'\u0130';
constexpr char16_t kDotlessI = u'\u0131';

} // namespace

QString normalize(const QString &text)
{
    QString result = text.trimmed();
    // QString::toLower turns the dotted capital into "i" and a combining dot, and leaves the
    // dotless i alone: fold both by hand around it.
    for (QChar &c : result) {
        if (c == QChar(kCapitalDottedI))
            c = QLatin1Char('i');
        else if (c == QLatin1Char('I'))
            c = QChar(kDotlessI);
    }
    result = result.toLower();
    for (QChar &c : result) {
        switch (c.unicode()) {
        case kDotlessI:
            c = QLatin1Char('i');
            break;
        // The other Turkish letters are typed without their marks as often as with them
        // ("ISIK" for "Işık").
        case u'\u015F': // ş
            c = QLatin1Char('s');
            break;
        case u'\u00E7': // ç
            c = QLatin1Char('c');
            break;
        case u'\u011F': // ğ
            c = QLatin1Char('g');
            break;
        case u'\u00F6': // ö
            c = QLatin1Char('o');
            break;
        case u'\u00FC': // ü
            c = QLatin1Char('u');
            break;
        default:
            break;
        }
    }
    return result;
}

} // namespace quorvalin::OfferSearchNormalize
