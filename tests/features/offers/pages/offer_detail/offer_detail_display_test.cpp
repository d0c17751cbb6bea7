/*
 * Builds the display rows of an offer and checks their labels, order and formatted values for
 * pricing, tank, terms and customer. Tests take a base offer, change the fields they are about,
 * hand it to fromOffer with a language, a flag for showing prices and a VAT rate, and then look
 * rows up by label or position. Expected labels are translated from their keys, so a new wording
 * does not break the tests.
 */
#include "features/offers/pages/offer_detail/offer_detail_display.h"

#include "core/utils/label_translation.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;

namespace {

// The change runs after the base values are set, so it can override any of them. The default is an
// empty function, which tests false and is skipped.
Offer displayOffer(const std::function<void(Offer::Fields &)> &change = {})
{
    Offer::Fields fields;
    fields.id = QStringLiteral("o1");
    fields.offerNumber = QStringLiteral("18C2F0A11B2");
    fields.customerTitle = QStringLiteral("Akyol İnşaat");
    fields.city = QStringLiteral("Konya");
    fields.contactName = QStringLiteral("Selin Karaca");
    fields.currency = QStringLiteral("TL");
    fields.priceExclVat = 100000;
    fields.priceInclVat = 120000;
    // Full and half modules add up: 3 full and 1 half give 3.5, and 2 full and 1 half give 2.5.
    // The tank test expects 3.78 × 2.16 × 2.70 m for 3.5 × 2 × 2.5, which is 1.08 m a module.
    fields.aFull = 3;
    fields.aHalf = 1;
    fields.bFull = 2;
    fields.hFull = 2;
    fields.hHalf = 1;
    fields.volume = 22.04;
    fields.quantity = 2;
    fields.paymentType = QStringLiteral("PEŞİN");
    if (change)
        change(fields);
    return Offer(fields);
}

QString text(const char *key)
{
    return LabelTranslation::translate(QString::fromLatin1(key));
}

QStringList labelsOf(const QList<OfferDetailInfoRow> &rows)
{
    QStringList labels;
    for (const OfferDetailInfoRow &row : rows)
        labels.append(row.label());
    return labels;
}

// Gives the first row with the label, or nothing, so a test can tell a missing row from one with
// an empty value.
std::optional<OfferDetailInfoRow> rowLabelled(const QList<OfferDetailInfoRow> &rows, const QString &label)
{
    for (const OfferDetailInfoRow &row : rows) {
        if (row.label() == label)
            return row;
    }
    return std::nullopt;
}

} // namespace

TEST(OfferDetailDisplayTest, pricingRowsFollowVatExemptionAndABilledOperationalCost)
{
    // One label serves the cases with VAT, whatever their currency or revision cost. VAT-exempt
    // offers carry their total under the VAT-free label instead.
    const QString total20 = OfferDetailDisplay::priceLabel(displayOffer(), 20);
    const struct {
        const char *name;
        Offer offer;
        QStringList labels;
        QString totalLabel;
        QString totalValue;
    } cases[] = {
        {"plain offer", displayOffer(),
         {text("excl_vat"), total20, text("create_offer_currency")}, total20, QStringLiteral("120,000.00 TL")},
        {"VAT-exempt offer", displayOffer([](Offer::Fields &f) { f.isVatFree = true; }),
         {text("create_offer_vat_free"), text("create_offer_currency")}, text("create_offer_vat_free"), QStringLiteral("100,000.00 TL")},
        {"revision billing its cost", displayOffer([](Offer::Fields &f) {
             // A cost borne by the customer gets a row of its own and is added to the total:
             // 120,000 + 1,200 = 121,200.
             f.isRevision = true;
             f.revisionOperationalCostInclVat = 1200;
             f.revisionOperationalCostBearer = QStringLiteral("customer");
         }),
         {text("offer_detail_tank_price_excl_vat"), text("offer_detail_revision_operational_cost"), total20, text("create_offer_currency")},
         total20, QStringLiteral("121,200.00 TL")},
        {"VAT-exempt revision billing its cost", displayOffer([](Offer::Fields &f) {
             // Without VAT the cost is added to the price before tax: 100,000 + 1,200 = 101,200.
             f.isVatFree = true;
             f.isRevision = true;
             f.revisionOperationalCostInclVat = 1200;
             f.revisionOperationalCostBearer = QStringLiteral("customer");
         }),
         {text("offer_detail_revision_operational_cost"), text("create_offer_vat_free"), text("create_offer_currency")},
         text("create_offer_vat_free"), QStringLiteral("101,200.00 TL")},
        {"revision whose cost the company bears", displayOffer([](Offer::Fields &f) {
             // The same cost borne by the company leaves both the rows and the total as they are
             // for a plain offer.
             f.isRevision = true;
             f.revisionOperationalCostInclVat = 1200;
             f.revisionOperationalCostBearer = QStringLiteral("company");
         }),
         {text("excl_vat"), total20, text("create_offer_currency")}, total20, QStringLiteral("120,000.00 TL")},
        {"discount and margin in percent", displayOffer([](Offer::Fields &f) {
             // The percentages add two rows at the front but do not alter the total, as the stored
             // prices are shown as they are.
             f.discountPercent = 5;
             f.additionalMarginPercent = 7.5;
         }),
         {text("offer_detail_discount"), text("offer_detail_margin"), text("excl_vat"), total20, text("create_offer_currency")},
         total20, QStringLiteral("120,000.00 TL")},
        {"USD with a stored rate", displayOffer([](Offer::Fields &f) {
             // The rate adds a row and converts nothing, so the amount stays 120,000.00. The next
             // case stores the same rate on a TL offer and gets no such row.
             f.currency = QStringLiteral("USD");
             f.exchangeRate = 32.5;
         }),
         {text("excl_vat"), total20, text("create_offer_currency"), text("offer_detail_exchange_rate")}, total20,
         QStringLiteral("120,000.00 USD")},
        {"TL with a stored rate shows no rate", displayOffer([](Offer::Fields &f) { f.exchangeRate = 32.5; }),
         {text("excl_vat"), total20, text("create_offer_currency")}, total20, QStringLiteral("120,000.00 TL")},
    };
    for (const auto &c : cases) {
        const OfferDetailDisplay display = OfferDetailDisplay::fromOffer(c.offer, QStringLiteral("en"), true, 20);
        // Comparing whole lists checks the order of the rows as well as their presence.
        EXPECT_EQ(labelsOf(display.pricingRows), c.labels) << c.name;
        const std::optional<OfferDetailInfoRow> total = rowLabelled(display.pricingRows, c.totalLabel);
        // Must stop here when the row is missing, because the value is read through the optional
        // below.
        ASSERT_TRUE(total) << c.name;
        EXPECT_EQ(total->value(), c.totalValue) << c.name;
        EXPECT_TRUE(total->isEmphasized()) << c.name;
    }
}

TEST(OfferDetailDisplayTest, theVatRateOfTheTotalIsRoundedToAWholeNumber)
{
    // 19.6 becomes 20. Cutting off the decimals would give 19, which the second check rules out.
    EXPECT_TRUE(OfferDetailDisplay::priceLabel(displayOffer(), 19.6).contains(QStringLiteral("20")));
    EXPECT_FALSE(OfferDetailDisplay::priceLabel(displayOffer(), 19.6).contains(QStringLiteral("19")));
}

TEST(OfferDetailDisplayTest, hiddenPricesLeaveNoPricingRowsAndNoPaymentType)
{
    // The discount would add a pricing row if prices were shown, so the empty list below is due to
    // the flag.
    const Offer offer = displayOffer([](Offer::Fields &f) { f.discountPercent = 5; });
    const OfferDetailDisplay hidden = OfferDetailDisplay::fromOffer(offer, QStringLiteral("en"), false, 20);
    EXPECT_TRUE(hidden.pricingRows.isEmpty());
    // Shipping and assembly stay visible without prices; the payment type goes with them.
    EXPECT_EQ(labelsOf(hidden.termsRows), (QStringList{text("offer_detail_shipping"), text("offer_detail_assembly")}));
    const OfferDetailDisplay shown = OfferDetailDisplay::fromOffer(offer, QStringLiteral("en"), true, 20);
    EXPECT_EQ(labelsOf(shown.termsRows).first(), text("create_offer_payment_type_label"));
}

TEST(OfferDetailDisplayTest, tankRowsOfModuleAndLegacyRecords)
{
    const struct {
        const char *name;
        Offer offer;
        // Nothing here means that the dimensions row must be missing altogether.
        std::optional<QString> dimensions;
        QString moduleLayout;
    } cases[] = {
        {"modules", displayOffer(), QStringLiteral("3.78 × 2.16 × 2.70 m"), QStringLiteral("3.5 × 2 × 2.5")},
        {"legacy with sizes", displayOffer([](Offer::Fields &f) {
             // The base offer still has its module counts. With this flag off they are ignored,
             // and the sizes come from length, width and height.
             f.hasModuleConfiguration = false;
             f.length = 4;
             f.width = 2.5;
             f.height = 2;
         }),
         QStringLiteral("4.00 × 2.50 × 2.00 m"), text("offer_order_legacy_configuration")},
        {"legacy without a height", displayOffer([](Offer::Fields &f) {
             // The height is left unset, so the row is dropped instead of showing two sizes out of
             // three.
             f.hasModuleConfiguration = false;
             f.length = 4;
             f.width = 2.5;
         }),
         std::nullopt, text("offer_order_legacy_configuration")},
    };
    for (const auto &c : cases) {
        const OfferDetailDisplay display = OfferDetailDisplay::fromOffer(c.offer, QStringLiteral("en"), true, 20);
        const std::optional<OfferDetailInfoRow> dimensions = rowLabelled(display.tankRows, text("offer_detail_dimensions"));
        // Presence is compared first; the value is read below when both sides have one.
        EXPECT_EQ(dimensions.has_value(), c.dimensions.has_value()) << c.name;
        if (dimensions && c.dimensions) {
            EXPECT_EQ(dimensions->value(), *c.dimensions) << c.name;
        }
        EXPECT_EQ(rowLabelled(display.tankRows, text("offer_detail_module_config"))->value(), c.moduleLayout) << c.name;
        EXPECT_EQ(rowLabelled(display.tankRows, text("create_offer_quantity"))->value(), QStringLiteral("2")) << c.name;
        EXPECT_EQ(rowLabelled(display.tankRows, text("tank_volume"))->value(), QStringLiteral("22.04 m³")) << c.name;
    }
}

TEST(OfferDetailDisplayTest, notesAreTrimmedAndBlankNotesLeaveNoRow)
{
    const struct {
        const char *notes;
        std::optional<QString> row;
    } cases[] = {{"", std::nullopt}, {" \n\t ", std::nullopt}, {"  deliver by crane \n", QStringLiteral("deliver by crane")}};
    for (const auto &c : cases) {
        // Holding the loop variable by reference works because displayOffer calls the lambda
        // before it returns.
        const Offer offer = displayOffer([&c](Offer::Fields &f) { f.specialNotes = QString::fromUtf8(c.notes); });
        const OfferDetailDisplay display = OfferDetailDisplay::fromOffer(offer, QStringLiteral("en"), true, 20);
        const std::optional<OfferDetailInfoRow> notes = rowLabelled(display.termsRows, text("create_offer_special_notes"));
        EXPECT_EQ(notes.has_value(), c.row.has_value()) << c.notes;
        if (notes && c.row) {
            EXPECT_EQ(notes->value(), *c.row) << c.notes;
        }
    }
}

TEST(OfferDetailDisplayTest, anEmptyCityKeepsItsAddressRowAndABlankPhoneCannotBeDialled)
{
    const Offer offer = displayOffer([](Offer::Fields &f) {
        f.city.clear();
        f.contactPhone = QStringLiteral("   ");
    });
    const OfferDetailDisplay display = OfferDetailDisplay::fromOffer(offer, QStringLiteral("en"), true, 20);
    // The fixed count guards the indexing below. An empty city keeps row 0, so the phone stays at
    // index 2.
    ASSERT_EQ(display.customerRows.size(), 3);
    EXPECT_EQ(display.customerRows[0].value(), QString());
    // A phone of blanks shows a dash and offers no number to dial, so the dash itself cannot end
    // up being called.
    EXPECT_EQ(display.customerRows[2].value(), QStringLiteral("-"));
    EXPECT_FALSE(display.customerRows[2].dialNumber());
}
