/*
 * Makes complete PDF payloads from offers written out in code, for drawing the document without a
 * store. An offer goes through offerPdfPayload, which works out the tank, its drawing and the
 * formatted fields, and the caller then sets branding, notes and the preparer's name on the
 * result. The samples start from copies of one base offer and change the fields their case needs.
 * Those changes must come before the payload is made, because the drawing and the formatted fields
 * are not worked out again afterwards.
 */
#pragma once

#include "features/calculator/widgets/tank_isometric_png_renderer.h"
#include "features/offers/models/offer.h"
#include "features/offers/models/offer_pdf_payload.h"
#include "features/offers/services/offer_pdf/offer_pdf_field_formatter.h"
#include "features/offers/utils/offer_tank_dimensions.h"
#include "platform/files/asset_directory.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

namespace quorvalin::test {

// A file that can't be opened gives an empty array and no error, so a missing font is noticed only
// when the bytes are used.
inline QByteArray offerPdfAssetBytes(const QString &relative)
{
    QFile file(AssetDirectory::filePath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray offerPdfPng(const QImage &image)
{
    // The buffer writes straight into this array, so it is declared first and outlives the buffer.
    // A null image can't be saved and leaves it empty.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A small logo: a coloured rounded mark with a letter, wider than tall.
inline QByteArray offerPdfLogoPng(const QColor &colour, const QString &letter)
{
    QImage image(360, 160, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without this the corners around the mark would show
    // them.
    image.fill(Qt::transparent);
    // Drawing text on an image needs a running QGuiApplication, so tests that make logos need one
    // too.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    // Leaves 8 pixels free on each side: 8 + 344 + 8 is 360 and 8 + 144 + 8 is 160.
    painter.drawRoundedRect(QRectF(8, 8, 344, 144), 36, 36);
    // Text is drawn with the pen, which was switched off above to keep the mark free of an
    // outline.
    painter.setPen(Qt::white);
    QFont font = painter.font();
    // A size in pixels keeps the letter in proportion to the 160 pixel height whatever the
    // screen's resolution.
    font.setPixelSize(110);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(0, 0, 360, 160), Qt::AlignCenter, letter);
    // Finishes painting before the image is read for encoding.
    painter.end();
    return offerPdfPng(image);
}

inline Offer offerPdfBaseOffer()
{
    Offer::Fields fields;
    fields.id = QStringLiteral("19A3F2C4B10");
    fields.offerNumber = fields.id;
    fields.customerTitle = QStringLiteral("istanbul Su Sistemleri A.Ş.");
    fields.city = QStringLiteral("Kadıköy, istanbul");
    fields.contactName = QStringLiteral("Ayşe Yılmaz");
    fields.contactPhone = QStringLiteral("+905321234567");
    fields.currency = QStringLiteral("TL");
    // 300000 plus 20 % is 360000, which fits the default rate of offerPdfPayload. A sample that
    // passes another rate has to set its own prices.
    fields.priceExclVat = 300000;
    fields.priceInclVat = 360000;
    fields.date = QDateTime(QDate(2026, 3, 5), QTime(10, 30));
    fields.aFull = 3;
    fields.aHalf = 0;
    fields.bFull = 2;
    fields.bHalf = 0;
    fields.hFull = 2;
    fields.volume = 26.25;
    fields.material = QStringLiteral("Ön Galvanizli Çelik");
    fields.quantity = 3;
    fields.paymentType = QStringLiteral("Peşin");
    fields.createdByUserId = QStringLiteral("user-1");
    return Offer(std::move(fields));
}

// A payload as the preparation makes it: the asset fonts, a drawn tank, formatted fields.
inline OfferPdfPayload offerPdfPayload(const Offer &offer, const QString &language, double vatRate = 20)
{
    OfferPdfPayload payload;
    payload.offer = offer;
    payload.language = language;
    payload.regularFont = offerPdfAssetBytes(QStringLiteral("fonts/Inter-Regular.ttf"));
    payload.boldFont = offerPdfAssetBytes(QStringLiteral("fonts/Inter-Bold.ttf"));
    // The drawing, the formatted fields, the layer list and the ladder all come from this one
    // tank, so they can't disagree about its size.
    const TankParametersModel tank = OfferTankDimensions::toTankParameters(offer);
    TankIsometricPngRenderer::Options options;
    options.marginPercent = 0.006;
    options.renderWidth = 600;
    options.renderHeight = 600;
    options.labelFontSize = 18;
    payload.isometric = TankIsometricPngRenderer::renderImage(tank.heightInModules(), tank.lengthInModules(),
                                                              tank.widthInModules(), options);
    // The rate goes to the formatter and into the payload, but the offer's prices are not
    // recalculated from it. The caller has to pass a rate that fits them.
    payload.fields = OfferPdfFieldFormatter::format(language, offer, tank, vatRate);
    payload.roofThickness = 1.5;
    payload.floorThickness = 3;
    // Each layer is half a unit thinner than the one before: three layers give 2.5, 2.0 and 1.5.
    // The values stay above zero for up to five layers; a sixth would get 0.
    for (int layer = 0; layer < tank.layerCount(); ++layer)
        payload.layerThicknesses.append(2.5 - 0.5 * layer);
    // Strictly more than one module: a tank of exactly one gets no ladder.
    payload.needsLadder = tank.heightInModules() > 1;
    payload.vatRate = vatRate;
    payload.preparedByName = QStringLiteral("Mehmet Demir");
    return payload;
}

// Sets both logos and the texts around them. Samples that want less clear a part afterwards or
// fill an empty branding by hand.
inline OfferPdfBranding offerPdfFullBranding()
{
    OfferPdfBranding branding;
    branding.companyName = QStringLiteral("Quorvalin Tank Systems");
    branding.address = QStringLiteral("Organize Sanayi Bölgesi 12. Cadde No: 4\nKemalpaşa / İzmir");
    branding.phone = QStringLiteral("+90 232 000 00 00");
    branding.contactLine = QStringLiteral("sales@quorvalin.example · www.quorvalin.example");
    branding.taxOfficeInfo = QStringLiteral("Kemalpaşa V.D. 1234567890");
    branding.jurisdictionCity = QStringLiteral("İzmir");
    branding.leftLogo = offerPdfLogoPng(QColor(0x1e, 0x3a, 0x8a), QStringLiteral("Q"));
    branding.rightLogo = offerPdfLogoPng(QColor(0x0f, 0x76, 0x6e), QStringLiteral("T"));
    return branding;
}

// The samples fill this by position, name first, so the order of the two fields matters.
struct OfferPdfSample {
    QString name;
    OfferPdfPayload payload;
};

// The documents worth looking at: every currency and language, the header variants, a revision
// with its operational cost and a stress offer of very long texts.
inline QList<OfferPdfSample> offerPdfSamples()
{
    // Each sample has its own block and starts from a fresh base offer, so no change carries over
    // to the next one.
    QList<OfferPdfSample> samples;
    {
        OfferPdfPayload payload = offerPdfPayload(offerPdfBaseOffer(), QStringLiteral("tr"));
        payload.branding.companyName = QStringLiteral("Quorvalin Depo Sistemleri");
        payload.branding.address = QStringLiteral("Kemalpaşa / İzmir");
        payload.branding.phone = QStringLiteral("+90 232 000 00 00");
        payload.branding.jurisdictionCity = QStringLiteral("İzmir");
        samples.append({QStringLiteral("tl-turkish"), payload});
    }
    {
        Offer::Fields fields = offerPdfBaseOffer().fields();
        fields.customerTitle = QStringLiteral("Gulf Water Projects LLC");
        fields.city = QStringLiteral("Dubai Industrial City");
        fields.contactName = QStringLiteral("John Carter");
        fields.currency = QStringLiteral("USD");
        // 12000 plus 18 % is 14160, which is why this sample passes 18 to offerPdfPayload below
        // instead of using the default.
        fields.priceExclVat = 12000;
        fields.priceInclVat = 14160;
        fields.quantity = 1;
        fields.isOfficial = true;
        fields.isStainless = true;
        fields.material = QStringLiteral("AISI 304 Stainless Steel");
        fields.aFull = 4;
        fields.bFull = 3;
        fields.hFull = 3;
        fields.hHalf = 1;
        fields.volume = 45.5;
        fields.paymentType = QStringLiteral("50% advance, 50% on delivery");
        fields.exchangeRate = 38.42;
        fields.specialNotes = QStringLiteral("Delivery to the site by crane truck; the buyer prepares a concrete pad.");
        OfferPdfPayload payload = offerPdfPayload(Offer(fields), QStringLiteral("en"), 18);
        payload.branding = offerPdfFullBranding();
        // The rate is typed out in the note and not taken from the offer, so it must be changed
        // together with the exchangeRate of 38.42 above.
        payload.exchangeRateNote = QStringLiteral("* On the offer date, the USD selling rate: 38.42 TL.");
        samples.append({QStringLiteral("usd-english-stainless"), payload});
    }
    {
        Offer::Fields fields = offerPdfBaseOffer().fields();
        fields.customerTitle = QStringLiteral("Wasserwerke Müller GmbH");
        fields.city = QStringLiteral("Hauptstraße 5, 80331 München");
        fields.contactName = QStringLiteral("Jürgen Weiß");
        fields.currency = QStringLiteral("EUR");
        // Without VAT both prices are the same 9500. The payload still carries the default rate of
        // 20, so the document has to go by this flag.
        fields.isVatFree = true;
        fields.priceExclVat = 9500;
        fields.priceInclVat = 9500;
        fields.quantity = 1;
        fields.isShippingExcluded = true;
        fields.isAssemblyExcluded = true;
        fields.paymentType = QStringLiteral("Überweisung");
        OfferPdfPayload payload = offerPdfPayload(Offer(fields), QStringLiteral("de"));
        payload.branding.companyName = QStringLiteral("Quorvalin GmbH");
        payload.branding.jurisdictionCity = QStringLiteral("İzmir");
        // Only the left logo is set here; the revision sample below has only the right one.
        payload.branding.leftLogo = offerPdfLogoPng(QColor(0x1e, 0x3a, 0x8a), QStringLiteral("Q"));
        payload.exchangeRateNote = QStringLiteral("* EUR-Verkaufskurs am Angebotsdatum: 44,10 TL.");
        samples.append({QStringLiteral("eur-german-vat-free"), payload});
    }
    {
        Offer::Fields fields = offerPdfBaseOffer().fields();
        fields.isRevision = true;
        fields.revisionNumber = 2;
        fields.quantity = 1;
        // 100000 plus 20 % is 120000, in line with the default rate; the revision's operational
        // cost is held in fields of its own.
        fields.priceExclVat = 100000;
        fields.priceInclVat = 120000;
        fields.revisionOperationalCostInclVat = 12000;
        fields.revisionOperationalCostBearer = QStringLiteral("customer");
        OfferPdfPayload payload = offerPdfPayload(Offer(fields), QStringLiteral("en"));
        payload.branding = offerPdfFullBranding();
        // Has to follow the assignment above, which replaces the whole branding and would bring
        // the logo back.
        payload.branding.leftLogo.reset();
        samples.append({QStringLiteral("revision-operational-cost"), payload});
    }
    {
        OfferPdfPayload payload = offerPdfPayload(offerPdfBaseOffer(), QStringLiteral("en"));
        // Replaces the name that offerPdfPayload fills in; everything else is the base offer in
        // English.
        payload.preparedByName = QStringLiteral("-");
        samples.append({QStringLiteral("no-profile"), payload});
    }
    {
        Offer::Fields fields = offerPdfBaseOffer().fields();
        const QString words = QStringLiteral("Çok uzun müşteri unvanı ");
        // The phrase has 24 characters, so 21 repeats make 504 and the cut leaves exactly 500,
        // ending in the middle of a word.
        fields.customerTitle = words.repeated(21).left(500);
        fields.city = QStringLiteral("Atatürk Mahallesi Cumhuriyet Bulvarı No: 123 Daire: 45 ").repeated(5);
        fields.contactName = QStringLiteral("Ayşe Fatma Zeynep Yılmaz Demir Kaya Öztürk Çelik Şahin");
        fields.paymentType = QStringLiteral("Yüzde otuz peşin, kalan tutar teslimattan sonra altı eşit taksitte çek ile ")
                                 .repeated(3);
        // Six repeats of 53 characters make 318, cut to exactly 300.
        fields.specialNotes = QStringLiteral("Özel not: montaj sahasına vinç girişi sağlanacaktır; ").repeated(6).left(300);
        fields.isRevision = true;
        fields.revisionNumber = 12;
        fields.revisionOperationalCostInclVat = 24000;
        fields.revisionOperationalCostBearer = QStringLiteral("customer");
        fields.currency = QStringLiteral("USD");
        // Set before the payload is made, so the drawing and the values derived from the tank
        // follow the greater height. The prices stay those of the base offer.
        fields.hFull = 4;
        OfferPdfPayload payload = offerPdfPayload(Offer(fields), QStringLiteral("tr"));
        payload.branding = offerPdfFullBranding();
        // The long texts overwrite single fields of the full branding, so they must come after it
        // is assigned; both logos stay.
        payload.branding.address = QStringLiteral("Çok uzun bir adres satırı ").repeated(12);
        payload.branding.companyName = QStringLiteral("Quorvalin Depo Sistemleri Sanayi ve Ticaret Anonim Şirketi ").repeated(3);
        payload.exchangeRateNote = QStringLiteral("* Teklif tarihindeki USD satış kuru: 38,42 TL.");
        payload.preparedByName = QStringLiteral("Çok Uzun İsimli Bir Satış Temsilcisi Olan Kullanıcı");
        samples.append({QStringLiteral("stress"), payload});
    }
    return samples;
}

} // namespace quorvalin::test
