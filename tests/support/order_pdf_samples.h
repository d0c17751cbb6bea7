/*
 * Assembles complete inputs for the workshop and accounting PDF builders and lists them as named
 * samples to be rendered for inspection. The small functions make the parts (fonts, drawing,
 * branding, layout, record, display rows), the two input functions join them, and
 * orderPdfSamples() varies language, material, logos, revision, row count and currency. The last
 * three samples take their rows from the application's own builders instead of the texts written
 * here. No PDF is built until a sample's build function is called. orderPdfEmbeddedFonts() works
 * on the finished bytes and reports which fonts they carry.
 */
#pragma once

#include "features/calculator/widgets/tank_isometric_png_renderer.h"
#include "features/offers/models/offer_pdf_branding.h"
#include "features/order_revisions/services/order_workshop_sheet_service.h"
#include "features/order_revisions/utils/order_accounting_pdf_document.h"
#include "features/order_revisions/utils/order_pdf_page.h"
#include "features/order_revisions/utils/order_workshop_pdf_document.h"
#include "platform/files/asset_directory.h"
#include "support/offer_pdf_samples.h"
#include "support/order_record_samples.h"
#include "support/poppler_output.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace quorvalin::test {

inline OrderPdfFonts orderPdfSampleFonts()
{
    // A font file that cannot be opened gives an empty byte array and no error here, so a wrong
    // asset directory shows up only when the fonts are used.
    const auto read = [](const QString &relative) {
        QFile file(AssetDirectory::filePath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Regular comes first and bold second; both are byte arrays, so swapping them would compile
    // without complaint.
    return {read(QStringLiteral("fonts/Inter-Regular.ttf")), read(QStringLiteral("fonts/Inter-Bold.ttf"))};
}

// The isometric drawing of a tank of these modules, as the services render it.
inline QByteArray orderPdfSampleDrawing(double height, double length, double width)
{
    // Height comes first here, while the texts put it last: a tank written as 6 × 4 × 3 is drawn
    // with (3, 6, 4).
    return offerPdfPng(TankIsometricPngRenderer::renderImage(height, length, width, OrderPdfPage::drawingOptions()));
}

// The logos are independent of each other, which lets the samples cover none, left only, right
// only and both. A logo that is not wanted keeps the default of its field.
inline OfferPdfBranding orderPdfSampleBranding(bool leftLogo, bool rightLogo)
{
    OfferPdfBranding branding;
    branding.companyName = QStringLiteral("Quorvalin Tank Sistemleri A.Ş.");
    if (leftLogo)
        branding.leftLogo = offerPdfLogoPng(QColor(0x1e, 0x3a, 0x8a), QStringLiteral("Q"));
    if (rightLogo)
        branding.rightLogo = offerPdfLogoPng(QColor(0x99, 0x1b, 0x1b), QStringLiteral("T"));
    return branding;
}

// English labels, as the sheet data gives them for an English interface.
inline OrderWorkshopPdfSheetLayout orderPdfSampleLayoutEn(bool stainless)
{
    // Describes a tank of 6 × 4 × 3 modules, and the texts agree with each other: 6 × 1.08 = 6.48,
    // 4 × 1.08 = 4.32 and 3 × 1.08 = 3.24 for the size, and 6 × 4 × 3 = 72 for the volume.
    // moduleConfigurationText is not set here; the Turkish layout and the 25-row sample fill it
    // in.
    OrderWorkshopPdfSheetLayout l;
    l.documentTitle = QStringLiteral("WORK ORDER");
    l.materialTitle = stainless ? QStringLiteral("STAINLESS STEEL MODULAR TANK") : QStringLiteral("GALVANIZED STEEL MODULAR TANK");
    l.materialSectionKey = stainless ? QStringLiteral("order_workshop_pdf_section_stainless") : QStringLiteral("order_workshop_pdf_section_galvanized");
    l.volumeLabel = QStringLiteral("Volume");
    l.dimensionsLabel = QStringLiteral("Tank size");
    l.workOrderNumberLabel = QStringLiteral("Work Order No");
    l.dateLabel = QStringLiteral("Date");
    l.offerNumberLabel = QStringLiteral("Quote No");
    l.offerDateLabel = QStringLiteral("Quote date");
    l.customerLabel = QStringLiteral("Customer");
    l.preparedByLabel = QStringLiteral("Prepared by");
    l.totalSteelWeightLabel = QStringLiteral("Sheet weight");
    l.contactLabel = QStringLiteral("Contact");
    l.phoneLabel = QStringLiteral("Phone");
    l.addressLabel = QStringLiteral("Address");
    l.specialNotesLabel = QStringLiteral("SPECIAL NOTES");
    l.volumeText = QStringLiteral("72 m³");
    l.tankSizeText = QStringLiteral("6.48 × 4.32 × 3.24 m");
    l.workOrderNumberText = QStringLiteral("1234");
    l.dateText = QStringLiteral("12/17/2026");
    l.offerNumber = QStringLiteral("19A3F2C4B10");
    l.offerDateText = QStringLiteral("12/10/2026");
    l.customerTitle = QStringLiteral("Mavi Su Yapı Ltd. Şti.");
    l.preparedByName = QStringLiteral("Ayşe Yılmaz");
    l.totalSteelWeightText = QStringLiteral("3,842.50 kg");
    l.contactName = QStringLiteral("Mehmet Demir");
    l.contactPhoneText = QStringLiteral("+90 532 123 45 67");
    l.cityText = QStringLiteral("Tuzla, İstanbul");
    // The material changes only the title, the section key and the name of the wall panels;
    // quantities and thicknesses are the same for both.
    const QString panel = stainless ? QStringLiteral("AISI 304 panel") : QStringLiteral("Galvanized panel");
    // Steel and tension rows have four cells, with the thickness second. Each of the three layers
    // has 2 × (6 + 4) = 20 wall panels, and floor and roof have 6 × 4 = 24 each.
    l.steelRows = {{panel + QStringLiteral(" 1.08 × 1.08 (layer 1)"), QStringLiteral("3.0 mm"), QStringLiteral("20"), QStringLiteral("pcs")},
                   {panel + QStringLiteral(" 1.08 × 1.08 (layer 2)"), QStringLiteral("2.5 mm"), QStringLiteral("20"), QStringLiteral("pcs")},
                   {panel + QStringLiteral(" 1.08 × 1.08 (layer 3)"), QStringLiteral("2.0 mm"), QStringLiteral("20"), QStringLiteral("pcs")},
                   {QStringLiteral("Floor panel 1.08 × 1.08"), QStringLiteral("3.0 mm"), QStringLiteral("24"), QStringLiteral("pcs")},
                   {QStringLiteral("Roof panel 1.08 × 1.08"), QStringLiteral("1.5 mm"), QStringLiteral("24"), QStringLiteral("pcs")},
                   {QStringLiteral("Pillar"), QStringLiteral("4.0 mm"), QStringLiteral("6"), QStringLiteral("pcs")}};
    // The empty second cell is the thickness, which these parts do not have; it must stay, or
    // quantity and unit would move one cell to the left.
    l.tensionRows = {{QStringLiteral("Tension rod M12 × 4.32 m"), QString(), QStringLiteral("18"), QStringLiteral("pcs")},
                     {QStringLiteral("Tension bracket"), QString(), QStringLiteral("36"), QStringLiteral("pcs")}};
    // Seal and accessory rows have three cells: label, quantity and unit. With 6 steel, 2 tension,
    // 2 seal and 5 accessory rows the layout has 15 rows.
    l.sealRows = {{QStringLiteral("EPDM gasket 8 mm"), QStringLiteral("212.5"), QStringLiteral("m")},
                  {QStringLiteral("Sealing paste"), QStringLiteral("6"), QStringLiteral("tube")}};
    l.accessoryRows = {{QStringLiteral("Manhole 600 mm with lock"), QStringLiteral("1"), QStringLiteral("pcs")},
                       {QStringLiteral("Inside ladder"), QStringLiteral("1"), QStringLiteral("pcs")},
                       {QStringLiteral("Outside ladder with cage"), QStringLiteral("1"), QStringLiteral("pcs")},
                       {QStringLiteral("Level indicator"), QStringLiteral("1"), QStringLiteral("pcs")},
                       {QStringLiteral("Air vent"), QStringLiteral("2"), QStringLiteral("pcs")}};
    l.specialNotes = QStringLiteral("Deliver before noon; the site crane is booked for the morning only.");
    return l;
}

inline OrderWorkshopPdfSheetLayout orderPdfSampleLayoutTr(bool stainless)
{
    // Starts from the English layout and replaces what differs, so a field not set below keeps its
    // English value, the material rows among them. A field added to the English layout therefore
    // shows up here too until it gets its own text.
    OrderWorkshopPdfSheetLayout l = orderPdfSampleLayoutEn(stainless);
    l.documentTitle = QStringLiteral("İŞ EMRİ");
    l.materialTitle = stainless ? QStringLiteral("PASLANMAZ ÇELİK MODÜLER DEPO") : QStringLiteral("GALVANİZ ÇELİK MODÜLER DEPO");
    l.volumeLabel = QStringLiteral("Hacim");
    l.dimensionsLabel = QStringLiteral("Depo ölçüsü");
    l.dateLabel = QStringLiteral("Tarih");
    l.offerNumberLabel = QStringLiteral("Teklif No");
    l.offerDateLabel = QStringLiteral("Teklif tarihi");
    l.customerLabel = QStringLiteral("Müşteri");
    l.preparedByLabel = QStringLiteral("Hazırlayan");
    l.totalSteelWeightLabel = QStringLiteral("Sac ağırlığı");
    l.contactLabel = QStringLiteral("Yetkili");
    l.phoneLabel = QStringLiteral("Telefon");
    l.addressLabel = QStringLiteral("Adres");
    l.specialNotesLabel = QStringLiteral("ÖZEL NOTLAR");
    l.tankSizeText = QStringLiteral("6,48 × 4,32 × 3,24 m");
    l.dateText = QStringLiteral("17.12.2026");
    l.offerDateText = QStringLiteral("10.12.2026");
    // Number and date texts are written out again because the signs differ: `3,842.50` becomes
    // `3.842,50`, and the date puts the day first.
    l.totalSteelWeightText = QStringLiteral("3.842,50 kg");
    l.moduleConfigurationText = QStringLiteral("6 × 4 × 3 modül");
    l.specialNotes = QStringLiteral("Öğleden önce teslim; şantiye vinci yalnız sabah ayrıldı.");
    return l;
}

// The layout with rowCount rows in all: steel rows first, then one of each other list.
inline OrderWorkshopPdfSheetLayout orderPdfSampleLayoutWithRows(int rowCount)
{
    OrderWorkshopPdfSheetLayout l = orderPdfSampleLayoutEn(false);
    // These three lists shrink to one row each, the first of the English layout, and together make
    // up the 3 that the loop below adds.
    l.sealRows.resize(1);
    l.tensionRows.resize(1);
    l.accessoryRows.resize(1);
    l.steelRows.clear();
    // Adds steel rows until they and the 3 others reach rowCount: 25 gives 22 steel rows, 70 gives
    // 67. A count of 3 or less adds none and leaves 3 rows. The count must not be negative, as the
    // cast would make it huge. Four rows share a layer number, so index 0 to 3 is layer 1 and
    // index 21 is layer 6; the quantity rises by one per row from 10, which tells the rows apart.
    for (int index = 0; l.steelRows.size() + 3 < size_t(rowCount); ++index)
        l.steelRows.push_back({QStringLiteral("Panel 1.08 × 1.08 (layer %1)").arg(index / 4 + 1), QStringLiteral("2.5 mm"),
                               QString::number(10 + index), QStringLiteral("pcs")});
    return l;
}

// The material is given twice, once inside the layout and once as stainless, and nothing here
// compares the two, so the caller has to pass matching values.
inline OrderWorkshopPdfInput orderPdfSampleWorkshopInput(const QString &language, OrderWorkshopPdfSheetLayout layout, bool stainless,
                                                         int revision, OfferPdfBranding branding)
{
    OrderWorkshopPdfInput input;
    input.language = language;
    // Both languages start equal; a sample whose labels are in another language than the document
    // changes labelLanguage afterwards.
    input.labelLanguage = language;
    input.fonts = orderPdfSampleFonts();
    input.branding = std::move(branding);
    input.layout = std::move(layout);
    input.isStainless = stainless;
    input.activeRevisionNumber = revision;
    // Drawn for the 6 × 4 × 3 tank of the sample layouts. A sample with other dimensions has to
    // replace the drawing after this call.
    input.isometricPng = orderPdfSampleDrawing(3, 6, 4);
    return input;
}

inline FinancialRecord orderPdfSampleRecord(int revision, const QString &currency, bool vatFree)
{
    FinancialRecord::Fields f;
    f.id = QStringLiteral("order-1");
    f.orderId = QStringLiteral("order-1");
    f.workOrderNumber = 1234;
    f.sourceOfferId = QStringLiteral("19A3F2C4B10");
    // Revision 3 gives `19A3F2C4B10-R3`; revision 0 leaves the number without a suffix.
    f.sourceOfferNumber = revision > 0 ? QStringLiteral("19A3F2C4B10-R%1").arg(revision) : QStringLiteral("19A3F2C4B10");
    f.customerTitle = QStringLiteral("Mavi Su / Yapı");
    f.currency = currency;
    f.isVatFree = vatFree;
    f.priceExclVat = 18250;
    // 18250 with 20% VAT is 21900; a VAT-free record has the same price in both fields.
    // orderPdfSampleDisplay() writes these amounts out as text, so they have to be changed
    // together.
    f.priceInclVat = vatFree ? 18250 : 21900;
    f.paymentType = QStringLiteral("cash");
    f.exchangeRate = currency == QLatin1String("TL") ? std::nullopt : std::optional<double>(32.5);
    f.approvedAt = LocalDateTime(2026, 12, 17, 10, 30);
    f.revisionNumber = revision;
    return FinancialRecord(std::move(f));
}

inline AccountingDetailDisplay orderPdfSampleDisplay(const QString &language, const QString &currency, bool vatFree)
{
    const bool tr = language == QLatin1String("tr");
    const bool de = language == QLatin1String("de");
    // Languages other than `tr` and `de` fall back to the English text. fromUtf8 is needed because
    // the Turkish and German words have letters outside ASCII.
    const auto text = [&](const char *en, const char *trText, const char *deText) {
        return QString::fromUtf8(tr ? trText : de ? deText : en);
    };
    const QString sign = currency == QLatin1String("USD") ? QStringLiteral(" $") : currency == QLatin1String("EUR") ? QStringLiteral(" €")
                                                                                                                   : QStringLiteral(" ₺");
    const QString d = tr || de ? QStringLiteral(",") : QStringLiteral(".");
    const QString g = tr || de ? QStringLiteral(".") : QStringLiteral(",");
    // The underscore marks where the thousands sign goes. `18_250` and `00` become `18,250.00 $`
    // for English and USD, and `18.250,00 €` for German and EUR. The sign strings begin with the
    // blank that separates them from the amount.
    const auto money = [&](const char *whole, const char *cents) { return QString::fromLatin1(whole).replace(QLatin1Char('_'), g) + d + QString::fromLatin1(cents) + sign; };
    AccountingDetailDisplay display;
    display.termsRows = {{text("Payment", "Ödeme", "Zahlung"), text("Cash", "Peşin", "Vorkasse")},
                         {text("Shipping", "Nakliye", "Versand"), text("Included", "Dahil", "Inklusive")},
                         {text("Assembly", "Montaj", "Montage"), text("Excluded", "Hariç", "Exklusive")}};
    display.pricingRows = {{text("Unit price excl. VAT", "Birim fiyat (KDV hariç)", "Stückpreis netto"), money("18_250", "00")},
                           {text("Quantity", "Adet", "Menge"), QStringLiteral("1")}};
    // The rows add up in both cases: 18,250 + 3,650 = 21,900 with VAT, and a total of 18,250 when
    // VAT-free. The third member of a row is set to true for the totals and the margin and left at
    // its default elsewhere.
    if (vatFree)
        display.pricingRows.push_back({text("VAT", "KDV", "MwSt."), text("VAT-free", "KDV'siz", "Mehrwertsteuerfrei")});
    else
        display.pricingRows.push_back({text("VAT (20%)", "KDV (%20)", "MwSt. (20 %)"), money("3_650", "00")});
    display.pricingRows.push_back({text("Total", "Toplam", "Gesamt"), vatFree ? money("18_250", "00") : money("21_900", "00"), true});
    // The costs add up too: 9,120.40 + 1,480.00 + 2,300.00 = 12,900.40. The margin is what remains
    // of the net price, (18,250 − 12,900.40) / 18,250 ≈ 29.3%. It is literal text, so a new price
    // or cost needs a new margin in all three notations.
    display.tankAndCostRows = {{text("Tank", "Depo", "Tank"), QStringLiteral("6 × 4 × 3")},
                               {text("Volume", "Hacim", "Volumen"), QStringLiteral("72 m³")},
                               {text("Sheet cost", "Sac maliyeti", "Blechkosten"), money("9_120", "40")},
                               {text("Accessories cost", "Aksesuar maliyeti", "Zubehörkosten"), money("1_480", "00")},
                               {text("Labour", "İşçilik", "Arbeit"), money("2_300", "00")},
                               {text("Total cost", "Toplam maliyet", "Gesamtkosten"), money("12_900", "40"), true},
                               {text("Margin", "Kâr marjı", "Marge"), tr ? QStringLiteral("%29,3") : de ? QStringLiteral("29,3 %") : QStringLiteral("29.3%"), true}};
    return display;
}

// rateText goes into the input as given and is not worked out from the record's exchangeRate;
// std::nullopt leaves the sample without a rate text.
inline OrderAccountingPdfInput orderPdfSampleAccountingInput(const QString &language, const QString &currency, int revision, bool vatFree,
                                                             std::optional<QString> rateText, OfferPdfBranding branding)
{
    OrderAccountingPdfInput input;
    input.language = language;
    input.fonts = orderPdfSampleFonts();
    input.branding = std::move(branding);
    input.record = orderPdfSampleRecord(revision, currency, vatFree);
    input.display = orderPdfSampleDisplay(language, currency, vatFree);
    input.displayCurrency = currency;
    input.exchangeRateText = std::move(rateText);
    input.isometricPng = orderPdfSampleDrawing(3, 6, 4);
    return input;
}

// The base names of the fonts the PDF embeds, sorted; a font that is not embedded is named with
// " (not embedded)".
inline QStringList orderPdfEmbeddedFonts(const QByteArray &pdf)
{
    // pdffonts prints a line of column titles and a line of dashes before the fonts; mid(2) drops
    // both. Output with no more than those two lines gives an empty list.
    const QStringList lines = popplerOutput(QStringLiteral("pdffonts"), pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    QStringList names;
    for (const QString &line : lines) {
        // The first column is the font name, and an embedded subset has a tag before a plus sign:
        // `ABCDEF+Inter-Bold` becomes `Inter-Bold`. A name without a plus sign stays whole.
        QString name = line.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('+'), -1);
        // Matches the end of the line, where the columns emb, sub and uni are followed by the
        // object number and generation, as in `yes yes no 12 0`. Only the first of the three must
        // be yes; being a subset or having a Unicode map does not matter.
        if (!line.contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"))))
            name += QStringLiteral(" (not embedded)");
        // A font embedded as several subsets is listed once. If it is embedded in one place and
        // not in another, both forms appear, as the suffix makes the names differ.
        if (!names.contains(name))
            names.append(name);
    }
    names.sort();
    return names;
}

struct OrderPdfSample {
    QString name;
    // Builds the PDF anew on each call and holds all it needs, so a sample can be kept and run at
    // any later time.
    std::function<QByteArray()> build;
};

// Every page a person should look at after a change of the layout.
inline std::vector<OrderPdfSample> orderPdfSamples()
{
    std::vector<OrderPdfSample> samples;
    // The closure keeps its own copy of the input, because the locals below are gone by the time
    // it runs. Changes to an input must therefore come before it is passed in; later ones would
    // not reach the sample.
    const auto workshop = [&samples](const QString &name, OrderWorkshopPdfInput input) {
        samples.push_back({name, [input] { return OrderWorkshopPdfDocument::build(input); }});
    };
    const auto accounting = [&samples](const QString &name, OrderAccountingPdfInput input) {
        samples.push_back({name, [input] { return OrderAccountingPdfDocument::build(input); }});
    };
    workshop(QStringLiteral("workshop-galvanised-en"),
             orderPdfSampleWorkshopInput(QStringLiteral("en"), orderPdfSampleLayoutEn(false), false, 0, orderPdfSampleBranding(false, false)));
    workshop(QStringLiteral("workshop-stainless-tr-rev2"),
             orderPdfSampleWorkshopInput(QStringLiteral("tr"), orderPdfSampleLayoutTr(true), true, 2, orderPdfSampleBranding(true, true)));
    // 22 steel rows and 3 others. The tank has four layers here, so the configuration text and the
    // drawing are both replaced to show a height of 4.
    OrderWorkshopPdfSheetLayout compact = orderPdfSampleLayoutWithRows(25);
    compact.moduleConfigurationText = QStringLiteral("6 × 4 × 4 modules");
    OrderWorkshopPdfInput fourLayers =
        orderPdfSampleWorkshopInput(QStringLiteral("en"), compact, false, 0, orderPdfSampleBranding(true, false));
    fourLayers.isometricPng = orderPdfSampleDrawing(4, 6, 4);
    workshop(QStringLiteral("workshop-compact-25-rows"), fourLayers);
    OrderWorkshopPdfInput rightLogo =
        orderPdfSampleWorkshopInput(QStringLiteral("de"), orderPdfSampleLayoutEn(true), true, 1, orderPdfSampleBranding(false, true));
    // The document language is German but the layout is the English one, so the label language has
    // to be set back to English to match it.
    rightLogo.labelLanguage = QStringLiteral("en");
    workshop(QStringLiteral("workshop-right-logo-only"), rightLogo);
    workshop(QStringLiteral("workshop-overlong-70-rows"),
             orderPdfSampleWorkshopInput(QStringLiteral("en"), orderPdfSampleLayoutWithRows(70), false, 0, orderPdfSampleBranding(true, true)));
    OrderWorkshopPdfSheetLayout notes = orderPdfSampleLayoutEn(false);
    QString long_;
    // The phrase has 46 characters, so the loop stops after 218 rounds at 10028, and left() cuts
    // this to exactly 9999, in the middle of a sentence.
    while (long_.size() < 9999)
        long_ += QStringLiteral("Check every bolt twice before the water test. ");
    notes.specialNotes = long_.left(9999);
    workshop(QStringLiteral("workshop-notes-9999"),
             orderPdfSampleWorkshopInput(QStringLiteral("en"), notes, false, 0, orderPdfSampleBranding(false, false)));
    accounting(QStringLiteral("accounting-usd-en"),
               orderPdfSampleAccountingInput(QStringLiteral("en"), QStringLiteral("USD"), 0, false, QStringLiteral("1 USD = 32.50 TL"),
                                             orderPdfSampleBranding(true, true)));
    // A TL record has no exchange rate, so no rate text is passed either.
    accounting(QStringLiteral("accounting-tl-tr-no-offer"),
               orderPdfSampleAccountingInput(QStringLiteral("tr"), QStringLiteral("TL"), 0, false, std::nullopt, orderPdfSampleBranding(false, false)));
    // Revision 3 makes the offer number end in `-R3`, and without VAT the net price and the total
    // are both 18.250,00 €.
    accounting(QStringLiteral("accounting-eur-de-rev3-vat-free"),
               orderPdfSampleAccountingInput(QStringLiteral("de"), QStringLiteral("EUR"), 3, true, QStringLiteral("1 EUR = 35,10 TL"),
                                             orderPdfSampleBranding(false, true)));
    // The sheet data and the accounting rows as the application builds them.
    Order::Fields stainless = fullOrderFields();
    stainless.customerTitle = QStringLiteral("Mavi Su / Yapı");
    const Order small(stainless);
    // Only the layout comes from the service, and the revision number from the order; the material
    // flag is passed by hand and has to fit what the order describes.
    OrderWorkshopPdfInput real = orderPdfSampleWorkshopInput(
        QStringLiteral("en"), OrderWorkshopSheetService::build(small, QStringLiteral("en"), QStringLiteral("Ayşe Yılmaz")).layout, true,
        small.activeRevisionNumber(), orderPdfSampleBranding(true, false));
    // Height, length and width in modules, where a half module is 0.5. They are written by hand,
    // so they have to follow any change of the modules in fullOrderFields().
    real.isometricPng = orderPdfSampleDrawing(2.5, 3.5, 2);
    workshop(QStringLiteral("workshop-built-stainless-en"), real);
    Order::Fields large = newOrderFields();
    large.status = OrderStatus::approved;
    large.workOrderNumber = 4410;
    large.aFull = 12;
    large.bFull = 8;
    large.hFull = 4;
    // 12 × 8 × 4 = 384, so the volume agrees with the module counts above; the drawing further
    // down uses the same three numbers.
    large.volume = 384;
    large.specialNotes = QStringLiteral("Vinç sahada hazır olacak.");
    const Order big(large);
    OrderWorkshopPdfInput built = orderPdfSampleWorkshopInput(
        QStringLiteral("tr"), OrderWorkshopSheetService::build(big, QStringLiteral("tr"), QStringLiteral("Can Demir")).layout, false, 0,
        orderPdfSampleBranding(false, false));
    built.isometricPng = orderPdfSampleDrawing(4, 12, 8);
    built.labelLanguage = QStringLiteral("en");
    workshop(QStringLiteral("workshop-built-large-galvanised-tr"), built);
    OrderAccountingPdfInput accountingBuilt = orderPdfSampleAccountingInput(QStringLiteral("en"), QStringLiteral("USD"), 1, false,
                                                                          QStringLiteral("1 USD = 32.50 TL"), orderPdfSampleBranding(true, true));
    // Replaces the rows written by hand with those the application works out from the order and
    // from the sample record of revision 1. It has to come after the helper, which supplies that
    // record.
    accountingBuilt.display = AccountingDetailDisplay::build(QStringLiteral("USD"), QStringLiteral("en"), std::nullopt, small, accountingBuilt.record);
    accounting(QStringLiteral("accounting-built-usd-en"), accountingBuilt);
    return samples;
}

} // namespace quorvalin::test
