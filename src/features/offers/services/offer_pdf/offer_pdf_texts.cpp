/*
 * Looks up document texts in the current text table and builds VAT labels, prices and dates in
 * code. Nothing is kept between calls: language, VAT rate and currency come in as arguments.
 * localTranslate is the general entry and hands its key on to vatLabel or pdfTranslate.
 */
#include "features/offers/services/offer_pdf/offer_pdf_texts.h"

#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "core/utils/text_table.h"

#include <cmath>

namespace quorvalin {

QString OfferPdfTexts::pdfTranslate(const QString &key, const QString &language)
{
    try {
        const QHash<QString, QString> *texts = TextTable::current().texts(language);
        return texts ? texts->value(key) : QString();
    } catch (const std::exception &) {
        // A table that cannot be read prints empty texts, like a missing key.
        return {};
    }
}

QString OfferPdfTexts::vatLabel(const QString &language, double vatRate)
{
    // Halves round away from zero, so 19.5 is printed as 20.
    const QString rate = QString::number(static_cast<long long>(std::llround(vatRate)));
    if (language == QLatin1String("tr"))
        return QStringLiteral("K.D.V. (%") + rate + QLatin1Char(')');
    if (language == QLatin1String("de"))
        return QStringLiteral("MwSt. (") + rate + QStringLiteral(" %)");
    // The English form also serves every language not named above.
    return QStringLiteral("VAT (") + rate + QStringLiteral("%)");
}

QString OfferPdfTexts::localTranslate(const QString &key, const QString &language, double vatRate)
{
    // The label holds the rate, so it is built here; without this branch the key would be looked
    // up as pdf_vat.
    if (key == QLatin1String("vat"))
        return vatLabel(language, vatRate);
    return pdfTranslate(QStringLiteral("pdf_") + key, language);
}

QString OfferPdfTexts::upper(const QString &text, const QString &language)
{
    return LabelTranslation::toUpperLocale(text, language);
}

QString OfferPdfTexts::pdfTranslateUpper(const QString &language)
{
    return upper(pdfTranslate(QStringLiteral("pdf_contract_terms"), language), language);
}

QString OfferPdfTexts::formatPrice(const QString &currency, const QString &language, double amount)
{
    const QString sign = currency == QLatin1String("USD")   ? QStringLiteral("$")
                         : currency == QLatin1String("EUR") ? QStringLiteral("€")
                                                            : QStringLiteral("₺");
    return LocaleNumberHelper::format(language, amount, 2) + QLatin1Char(' ') + sign;
}

QString OfferPdfTexts::formatOfferDate(const QDateTime &date)
{
    // The calendar day is taken in the value's own time zone, without conversion; an invalid date
    // gives an empty string.
    return date.date().toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace quorvalin
