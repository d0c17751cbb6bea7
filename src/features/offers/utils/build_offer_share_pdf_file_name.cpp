/*
 * Gathers the parts of the name in a fixed order, joins them with single blanks, and passes the
 * result through sanitizeFileName with a byte limit for the stem.
 */
#include "features/offers/utils/build_offer_share_pdf_file_name.h"

#include "core/utils/locale_number_helper.h"
#include "core/utils/text_parsing_helpers.h"
#include "features/offers/services/offer_edit_collaborators.h"

#include <QStringList>

namespace quorvalin {

namespace {

const QString kSharePdfExtension = QStringLiteral(".pdf");
// Most file systems take 255 bytes per name; the extension needs its four.
constexpr int kSharePdfMaxStemUtf8Bytes = 255 - 4;

} // namespace

QString buildOfferSharePdfFileName(const Offer &offer, const QString &numberLanguage)
{
    QStringList parts;
    parts << offer.customerTitle().trimmed();
    parts << LocaleNumberHelper::format(numberLanguage, offer.volume());
    parts << (OfferEditCollaborators::isStainlessOffer(offer) ? QStringLiteral("K") : QStringLiteral("G"));
    if (offer.isOfficial())
        parts << QStringLiteral("R");
    QString number = offer.offerNumber();
    // Every "#" goes, not just a leading one, and trimming follows so that "# 18F2A3" leaves no
    // second blank in the joined name.
    number.remove(QLatin1Char('#'));
    parts << number.trimmed();
    // The extension is added after the limit is applied, so it stays whole: 251 bytes of stem plus
    // 4 make 255.
    return TextParsingHelpers::sanitizeFileName(parts.join(QLatin1Char(' ')), kSharePdfMaxStemUtf8Bytes) + kSharePdfExtension;
}

} // namespace quorvalin
