/*
 * Words the offer's product lines, contract articles and labels from translation keys, chosen by
 * the offer's flags and material. Articles and labels are templates: the translated text is
 * fetched first, then placeholders such as {grandTotal} are replaced, and article 1 is further
 * edited by searching for fixed phrases. Those phrases must therefore match the translations
 * letter for letter, because a phrase that is not found leaves the text unchanged.
 */
#include "features/offers/services/offer_pdf/offer_pdf_content.h"

#include "core/utils/locale_number_helper.h"
#include "features/offers/services/offer_pdf/offer_pdf_texts.h"

namespace quorvalin {

namespace {

QString contentText(const char *key, const QString &language)
{
    return OfferPdfTexts::pdfTranslate(QString::fromLatin1(key), language);
}

} // namespace

bool OfferPdfContent::isProductStainless(const QString &material)
{
    // The words match in any case, but the grade is looked up in the original: "AISI 304" counts,
    // "aisi 304" alone does not.
    const QString lower = material.toLower();
    return lower.contains(QStringLiteral("paslanmaz")) || lower.contains(QStringLiteral("edelstahl"))
        || lower.contains(QStringLiteral("stainless")) || material.contains(QStringLiteral("AISI 304"));
}

QString OfferPdfContent::productTitle(const QString &material, const QString &language)
{
    return contentText(isProductStainless(material) ? "pdf_product_stainless" : "pdf_product_galvanized", language);
}

QString OfferPdfContent::localizedMaterial(const QString &material, const QString &language)
{
    // Case-sensitive, with only these two markers; a new stored label for stainless material has
    // to be added here as well as in isProductStainless.
    const bool stainless = material.contains(QStringLiteral("Paslanmaz")) || material.contains(QStringLiteral("AISI 304"));
    return contentText(stainless ? "pdf_material_stainless_sac" : "pdf_material_galvanized_sac", language);
}

QString OfferPdfContent::productDescription(const Offer &offer, const QString &volumeText, const QString &language)
{
    const QString separator = QStringLiteral(" | ");
    // The parts run volume, material, seal, construction and, unless excluded, assembly, with " |
    // " between them; the last part brings its own separator so none is left hanging.
    QString description = contentText("pdf_volume_label", language) + QStringLiteral(": ") + volumeText + separator
                          + localizedMaterial(offer.material(), language) + separator
                          + contentText("pdf_seal_val", language) + separator + contentText("pdf_const_val", language);
    if (!offer.isAssemblyExcluded())
        description += separator + contentText("pdf_assembly_val", language);
    return description;
}

QString OfferPdfContent::m1Text(const Offer &offer, const QString &grandTotalText, const QString &language)
{
    QString text = contentText(offer.isShippingExcluded() ? "pdf_m1_text_ex_shipping" : "pdf_m1_text", language);
    text.replace(QStringLiteral("{grandTotal}"), grandTotalText);
    // The wording about VAT is cut out of the finished sentence instead of using a separate
    // template. Variants with a space come first so the space goes too: "including VAT in" becomes
    // "in". The bare form then catches the phrase before punctuation, and the last German form
    // catches it at the start of the text.
    if (offer.isVatFree()) {
        for (const QString &phrase : {QStringLiteral("KDV dahil "), QStringLiteral("including VAT "),
                                      QStringLiteral("including VAT"), QStringLiteral(" inkl. MwSt."),
                                      QStringLiteral("inkl. MwSt. ")})
            text.remove(phrase);
    }
    // Without a payment type the article keeps its own wording.
    if (offer.paymentType().trimmed().isEmpty())
        return text;
    // German and English put the payment type after the phrase; every other language gets the
    // Turkish order. "Cash" gives "in the form of Cash" in English.
    const QString phrase = language == QLatin1String("de")   ? QStringLiteral("in Form von ") + offer.paymentType()
                           : language == QLatin1String("en") ? QStringLiteral("in the form of ") + offer.paymentType()
                                                             : offer.paymentType() + QStringLiteral(" şeklinde");
    // All three standard wordings are tried whatever the language; those the text does not hold
    // change nothing.
    for (const QString &standard : {QStringLiteral("SİPARİŞTE PEŞİN OLARAK"), QStringLiteral("IN ADVANCE UPON ORDER"),
                                    QStringLiteral("BEI BESTELLUNG IM VORAUS")})
        text.replace(standard, phrase);
    return text;
}

QString OfferPdfContent::m3Text(const QString &jurisdictionCity, const QString &dateText, const QString &language)
{
    QString text = contentText("pdf_m3_text", language);
    text.replace(QStringLiteral("{date}"), dateText);
    // The city goes in last, so its own text is never searched for {date}.
    text.replace(QStringLiteral("{city}"), jurisdictionCity);
    return text;
}

QString OfferPdfContent::revisedLabel(const Offer &offer, const QString &language)
{
    QString label = contentText("pdf_revised_label", language);
    label.replace(QStringLiteral("{number}"), QString::number(offer.revisionNumber()));
    // Capitals come after the number is filled in, since upper-casing first would turn {number}
    // into {NUMBER} and the replacement would miss it.
    return OfferPdfTexts::upper(label, language);
}

QString OfferPdfContent::fittingsText(bool needsLadder, const QString &language)
{
    return contentText(needsLadder ? "pdf_fittings_desc_multi_floor" : "pdf_fittings_desc_single_floor", language);
}

QList<OfferPdfContent::ThicknessRow> OfferPdfContent::thicknessRows(double roof, const QList<double> &layersLowestFirst,
                                                                    double floor, const QString &language)
{
    QList<ThicknessRow> rows{{contentText("pdf_roof", language), roof}};
    // Counts down by tier number, which is one more than the list index. Layers {1.5, 2.0} give
    // roof, tier 2 with 2.0, tier 1 with 1.5, floor; an empty list gives just roof and floor.
    for (qsizetype layer = layersLowestFirst.size(); layer >= 1; --layer) {
        QString label = contentText("pdf_tier_name", language);
        label.replace(QStringLiteral("{tier}"), QString::number(layer));
        rows.append({label, layersLowestFirst.at(layer - 1)});
    }
    rows.append({contentText("pdf_floor", language), floor});
    return rows;
}

QString OfferPdfContent::formatThickness(double millimetres, const QString &language)
{
    return LocaleNumberHelper::format(language, millimetres, 1) + QStringLiteral(" mm");
}

} // namespace quorvalin
