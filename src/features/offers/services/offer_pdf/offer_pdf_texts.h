#pragma once

#include <QDateTime>
#include <QString>

namespace quorvalin {

// The texts and number formats of offer documents, always under an explicit document language
// (never the interface language) and VAT rate, so that they can be made on a worker and reused
// by the order documents.
namespace OfferPdfTexts {

// The key's text for the language; "" for a missing key or language, silently.
QString pdfTranslate(const QString &key, const QString &language);
// "vat" gives the VAT label; any other key the text of "pdf_" followed by the key.
QString localTranslate(const QString &key, const QString &language, double vatRate);
// "K.D.V. (%20)", "MwSt. (20 %)", "VAT (20%)": the rate without decimals.
QString vatLabel(const QString &language, double vatRate);
// The language's capitals (a Turkish i becomes İ).
QString upper(const QString &text, const QString &language);
// The contract-terms heading in capitals.
QString pdfTranslateUpper(const QString &language);
// "1.234,50 ₺": two decimals in the language's style, a blank and the sign of the currency
// ("$" for USD, "€" for EUR, "₺" for anything else).
QString formatPrice(const QString &currency, const QString &language, double amount);
// "05.03.2026" in every language.
QString formatOfferDate(const QDateTime &date);

} // namespace OfferPdfTexts

} // namespace quorvalin
