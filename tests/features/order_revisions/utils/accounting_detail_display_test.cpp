/*
 * Checks how an offer, an order and a financial record become the label-and-value rows of the
 * accounting detail display. Small builders make an offer or a record with a chosen currency, rate
 * and price; AccountingDetailDisplay::build turns them into summary, terms, tank-and-cost and
 * pricing rows; lookup helpers read those rows back by translated label. The fixture sets the
 * process-wide locale and today's exchange rates before each test, and the expected labels and
 * converted amounts depend on both. Expected cost texts are computed from
 * AccountingBomCostBreakdown, while prices are written out as literals.
 */
#include "core/stores/app_settings_test_support.h"
#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/orders/utils/accounting_bom_cost_breakdown.h"
#include "features/order_revisions/utils/accounting_detail_display.h"
#include "features/order_revisions/utils/accounting_offer_exchange_rates.h"
#include "features/order_revisions/utils/financial_record_display.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"
#include "support/order_record_samples.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Starts from the shared sample offer, so only the money and the quantity vary and the rest of the
// tank data stays as sampled. The gross price is derived at 20% VAT: 1000 becomes 1200. An empty
// exchangeRate makes an offer that stored no rate.
Offer accountingTestOffer(const QString &currency, std::optional<double> exchangeRate, double priceExclVat, std::int64_t quantity = 1)
{
    Offer::Fields fields = sampleOffer().fields();
    fields.currency = currency;
    fields.exchangeRate = exchangeRate;
    fields.priceExclVat = priceExclVat;
    fields.priceInclVat = priceExclVat * 1.2;
    fields.quantity = quantity;
    return Offer(std::move(fields));
}

// Net and gross prices are separate arguments and nothing here ties them together, so a caller
// that overrides one must also pass a matching other. Setting isVatFree leaves the gross price as
// it is; the display has to pick the right one.
FinancialRecord accountingTestRecord(const QString &currency, std::optional<double> exchangeRate, bool isVatFree = false,
                                     double priceExclVat = 1000, double priceInclVat = 1200)
{
    FinancialRecord::Fields fields;
    fields.id = QStringLiteral("order-1");
    fields.orderId = QStringLiteral("order-1");
    fields.workOrderNumber = 3012;
    fields.sourceOfferId = QStringLiteral("18F2A3C4B10");
    fields.sourceOfferNumber = QStringLiteral("18F2A3C4B10-2");
    fields.customerTitle = QStringLiteral("Ege Su Yapı A.Ş.");
    fields.currency = currency;
    fields.isVatFree = isVatFree;
    fields.priceExclVat = priceExclVat;
    fields.priceInclVat = priceInclVat;
    fields.paymentType = QStringLiteral("Peşin");
    fields.exchangeRate = exchangeRate;
    // Day and month differ (6 March), so a swapped order shows up in the expected dates of the
    // summary test.
    fields.approvedAt = LocalDateTime(2025, 3, 6, 9, 0);
    // The terms test expects this to read "Shipping Excluded". Nothing is set about assembly here,
    // and its row is expected to read "Included".
    fields.isShippingExcluded = true;
    return FinancialRecord(std::move(fields));
}

Order accountingTestOrder()
{
    return Order(newOrderFields());
}

// The value of the row with the key's label; "(no row)" when there is none.
QString accountingRowValue(const std::vector<OfferDetailInfoRow> &rows, const QString &key)
{
    // Rows carry translated labels, not keys, so the key goes through the same translation under
    // the current app locale. The first matching row wins. The fallback text differs from an empty
    // value, so a missing row and a blank one fail differently.
    const QString label = translate(key);
    for (const OfferDetailInfoRow &row : rows) {
        if (row.label() == label)
            return row.value();
    }
    return QStringLiteral("(no row)");
}

QStringList accountingRowLabels(const std::vector<OfferDetailInfoRow> &rows)
{
    QStringList labels;
    // Emphasis is folded into the label text, so one list comparison covers wording, order and
    // emphasis together.
    for (const OfferDetailInfoRow &row : rows)
        labels.append(row.label() + (row.isEmphasized() ? QStringLiteral(" (emphasised)") : QString()));
    return labels;
}

// Uses the display's kind of number formatting for the expected text, so the cost checks are about
// the conversion. The separators themselves are pinned by the literal sales prices, such as
// "351.300,00 TL" for Turkish.
QString accountingMoneyText(const QString &numberLang, double amount, const QString &currency)
{
    return LocaleNumberHelper::format(numberLang, amount, 2) + ' ' + currency;
}

// Gives each test the same English locale and the same rates. Both live in the AppSettings
// singleton, so a test that needs another rate sets it again in its own body, after this set-up
// has run.
class AccountingDetailDisplayTest : public ProcessWideSettingsTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the values written below are the ones the test body sees.
        ProcessWideSettingsTest::SetUp();
        run(AppSettings::instance().setLocale(QLocale(QLocale::English)));
        // 46 TL per USD and 53 TL per EUR. No stored rate in these tests equals either, so a
        // converted amount tells which source its rate came from.
        AppSettings::instance().setExchangeRates(46, 53);
    }
};

// Pins the choice of rate. With an offer, only the offer's rate counts: a EUR offer without one
// gives 53, not the record's 36. Without an offer the record's rate is used. Rates are rounded to
// two decimals before they are judged, so 0.004 becomes 0 and falls back to today's rate, while
// 0.006 becomes 0.01 and is kept. A TL offer's stored rate belongs to no foreign currency and is
// ignored.
TEST_F(AccountingDetailDisplayTest, TheOffersOwnCurrencyConvertsWithItsStoredRateAndTheOtherWithTodays)
{
    const struct {
        const char *name;
        std::optional<Offer> offer;
        FinancialRecord record;
        double usdRate;
        double eurRate;
    } cases[] = {
        {"a EUR offer's stored rate", accountingTestOffer("EUR", 35.126, 1), accountingTestRecord("EUR", 36), 46.00, 35.13},
        {"a USD offer's stored rate", accountingTestOffer("USD", 41.006, 1), accountingTestRecord("USD", 36), 41.01, 53.00},
        {"a TL offer uses today's rates", accountingTestOffer("TL", 35.126, 1), accountingTestRecord("EUR", 36), 46.00, 53.00},
        {"an offer without a rate", accountingTestOffer("EUR", std::nullopt, 1), accountingTestRecord("EUR", 36), 46.00, 53.00},
        {"without an offer the record's rate", std::nullopt, accountingTestRecord("USD", 38.444), 38.44, 53.00},
        // A rate of 0 could convert nothing.
        {"a stored rate that rounds to 0", accountingTestOffer("EUR", 0.004, 1), accountingTestRecord("EUR", 36), 46.00, 53.00},
        {"a negative stored rate", std::nullopt, accountingTestRecord("USD", -38), 46.00, 53.00},
        {"a stored rate that rounds up to a cent", std::nullopt, accountingTestRecord("EUR", 0.006), 46.00, 0.01},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const AccountingOfferExchangeRates rates = AccountingOfferExchangeRates::fromOfferAndRecord(c.offer, c.record);
        EXPECT_DOUBLE_EQ(rates.usdRate, c.usdRate);
        EXPECT_DOUBLE_EQ(rates.eurRate, c.eurRate);
    }
}

// The costs are in lira and the price is in the offer's currency, so they reach the display
// currency by different routes. The price goes through lira: 10,000 EUR × 35.13 = 351,300 TL, and
// 351,300 / 46 = 7,636.96 USD. Each cost is only divided by the lira value of one display unit.
TEST_F(AccountingDetailDisplayTest, AEurOfferShowsCostsAndTheSalesPriceInEveryDisplayCurrency)
{
    const Offer offer = accountingTestOffer("EUR", 35.126, 10000);
    const AccountingBomCostBreakdown costs = AccountingBomCostBreakdown::fromOffer(offer);
    // With a material cost of zero, every currency would show 0.00 and the division would go
    // untested.
    ASSERT_GT(costs.material, 0);
    const struct {
        const char *currency;
        const char *numberLang;
        double liraPerUnit;
        const char *salesPrice;
    } cases[] = {
        {"EUR", "en", 35.13, "10,000.00 EUR"},
        {"TL", "en", 1, "351,300.00 TL"},
        {"TL", "tr", 1, "351.300,00 TL"},
        {"USD", "de", 46.0, "7.636,96 USD"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.currency + std::string(" ") + c.numberLang);
        // The record's rate of 36 is there to be ignored. If it were used, the TL price would read
        // 360,000.00 instead of 351,300.00.
        const AccountingDetailDisplay display =
            AccountingDetailDisplay::build(c.currency, c.numberLang, offer, accountingTestOrder(), accountingTestRecord("EUR", 36));
        const std::vector<OfferDetailInfoRow> &rows = display.tankAndCostRows;
        EXPECT_EQ(accountingRowValue(rows, "order_accounting_sales_price_excl_vat"), QString::fromUtf8(c.salesPrice));
        EXPECT_EQ(accountingRowValue(rows, "order_accounting_bom_cost"),
                  accountingMoneyText(c.numberLang, costs.material / c.liraPerUnit, c.currency));
        EXPECT_EQ(accountingRowValue(rows, "order_accounting_production_labor_cost"),
                  accountingMoneyText(c.numberLang, costs.productionLabor / c.liraPerUnit, c.currency));
        EXPECT_EQ(accountingRowValue(rows, "order_accounting_assembly_labor_cost"),
                  accountingMoneyText(c.numberLang, costs.assemblyLabor / c.liraPerUnit, c.currency));
        EXPECT_EQ(accountingRowValue(rows, "order_accounting_assembly_premium_cost"),
                  accountingMoneyText(c.numberLang, costs.assemblyPremium / c.liraPerUnit, c.currency));
        EXPECT_EQ(accountingRowValue(rows, "order_accounting_shipping_cost"),
                  accountingMoneyText(c.numberLang, costs.shipping / c.liraPerUnit, c.currency));
    }
}

// Shipping has its own row after the total and must not be added into it. The order of the rows
// matters too, since the label list is compared as a whole.
TEST_F(AccountingDetailDisplayTest, TotalCostIsTheFourBuildingCostsWithoutShipping)
{
    const Offer offer = accountingTestOffer("TL", std::nullopt, 250000);
    const AccountingBomCostBreakdown costs = AccountingBomCostBreakdown::fromOffer(offer);
    ASSERT_GT(costs.shipping, 0) << "the sample must ship at a cost, or the total cannot tell";
    const AccountingDetailDisplay display =
        AccountingDetailDisplay::build("TL", "en", offer, accountingTestOrder(), accountingTestRecord("TL", std::nullopt));
    EXPECT_EQ(accountingRowValue(display.tankAndCostRows, "order_accounting_cost_total"),
              accountingMoneyText("en", costs.material + costs.productionLabor + costs.assemblyLabor + costs.assemblyPremium, "TL"));
    const QStringList labels = accountingRowLabels(display.tankAndCostRows);
    // Drops the tank rows that come before the first cost row, then compares everything to the
    // end, so an extra row after the sales price would fail as well.
    const QStringList costLabels = labels.mid(labels.indexOf(translate("order_accounting_bom_cost")));
    EXPECT_EQ(costLabels, (QStringList{"Cost (BOM)", "Production Labor Cost", "Assembly Labor Cost", "Assembly Premium",
                                       "Total Cost (emphasised)", "Shipping Cost", "Sales Price (Excl. VAT) (emphasised)"}));
}

// The offer's price covers its whole quantity and the row shows one unit: 9000 / 3 = 3,000.00. A
// quantity of 0 must not divide; it shows the full 9,000.00, just as a quantity of 1 does.
TEST_F(AccountingDetailDisplayTest, TheSalesPriceIsOneUnitsShare)
{
    const struct {
        std::int64_t quantity;
        const char *salesPrice;
    } cases[] = {{3, "3,000.00 TL"}, {1, "9,000.00 TL"}, {0, "9,000.00 TL"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quantity);
        const AccountingDetailDisplay display =
            AccountingDetailDisplay::build("TL", "en", accountingTestOffer("TL", std::nullopt, 9000, c.quantity), accountingTestOrder(),
                                           accountingTestRecord("TL", std::nullopt));
        EXPECT_EQ(accountingRowValue(display.tankAndCostRows, "order_accounting_sales_price_excl_vat"), QString::fromUtf8(c.salesPrice));
    }
}

TEST_F(AccountingDetailDisplayTest, ATlOfferShownInUsdDividesByTheRoundedRate)
{
    // Chosen so that rounding is visible. 40.006 rounds to 40.01, and 40,010 / 40.01 is exactly
    // 1,000.00; dividing by the unrounded rate would show 1,000.10.
    AppSettings::instance().setExchangeRates(40.006, 53);
    const Offer offer = accountingTestOffer("TL", std::nullopt, 40010);
    const AccountingBomCostBreakdown costs = AccountingBomCostBreakdown::fromOffer(offer);
    const AccountingDetailDisplay display =
        AccountingDetailDisplay::build("USD", "en", offer, accountingTestOrder(), accountingTestRecord("TL", std::nullopt));
    EXPECT_EQ(accountingRowValue(display.tankAndCostRows, "order_accounting_sales_price_excl_vat"), QStringLiteral("1,000.00 USD"));
    EXPECT_EQ(accountingRowValue(display.tankAndCostRows, "order_accounting_bom_cost"),
              accountingMoneyText("en", costs.material / 40.01, "USD"));
}

// The offer and the order describe different tanks, 26.40 m³ against 12.00 m³, so the volume shows
// which one the rows were taken from.
TEST_F(AccountingDetailDisplayTest, TheTankRowsComeFromTheOfferOrWithoutOneFromTheOrder)
{
    Offer::Fields legacyFields = accountingTestOffer("TL", std::nullopt, 1000).fields();
    // Makes an offer without module data. The volume and material rows stay, the layout row turns
    // into a notice, and the rows for dimensions, module count and sheet weight go away.
    legacyFields.hasModuleConfiguration = false;
    legacyFields.aFull = legacyFields.bFull = legacyFields.hFull = 0;
    const Offer legacy(legacyFields);
    const struct {
        const char *name;
        std::optional<Offer> offer;
        QStringList labels;
        const char *volume;
        const char *moduleLayout;
    } cases[] = {
        {"an offer with modules",
         accountingTestOffer("TL", std::nullopt, 1000),
         {"Tank Volume", "Dimensions", "Module Layout", "Total Module Count", "Material", "Sheet Weight"},
         "26.40 m³",
         "4 × 3 × 2"},
        {"a legacy offer", legacy, {"Tank Volume", "Module Layout", "Material"}, "26.40 m³", "Legacy quote record (no module data)"},
        {"the order without an offer",
         std::nullopt,
         {"Tank Volume", "Dimensions", "Module Layout", "Total Module Count", "Material", "Sheet Weight"},
         "12.00 m³",
         "3.5 × 2 × 2.5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const AccountingDetailDisplay display =
            AccountingDetailDisplay::build("TL", "en", c.offer, accountingTestOrder(), accountingTestRecord("TL", std::nullopt));
        // With an offer, cost rows follow the tank rows and are cut off before comparing. Without
        // one the full list is compared, which also proves that no cost rows are shown.
        QStringList labels = accountingRowLabels(display.tankAndCostRows);
        if (c.offer)
            labels = labels.mid(0, labels.indexOf(translate("order_accounting_bom_cost")));
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(accountingRowValue(display.tankAndCostRows, "tank_volume"), QString::fromUtf8(c.volume));
        EXPECT_EQ(accountingRowValue(display.tankAndCostRows, "offer_detail_module_config"), QString::fromUtf8(c.moduleLayout));
    }
    // The expected count takes the side walls only: 2 × (4 + 3) = 14 modules in a layer, and two
    // layers make 28. The 12 modules of the floor area are not in it.
    const AccountingDetailDisplay modules = AccountingDetailDisplay::build("TL", "tr", accountingTestOffer("TL", std::nullopt, 1000),
                                                                           accountingTestOrder(), accountingTestRecord("TL", std::nullopt));
    // 4 × 3 modules around, two layers.
    EXPECT_EQ(accountingRowValue(modules.tankAndCostRows, "order_accounting_total_module_count"), QStringLiteral("28"));
    // Only the ending is compared, so this fixes the unit and the last digit but not the weight
    // itself.
    EXPECT_TRUE(accountingRowValue(modules.tankAndCostRows, "order_accounting_sheet_weight").endsWith(QLatin1String("0 kg")));
}

// A percent above zero is shown in place of the amount. Amounts are entered with VAT and shown
// without it, 1200 / 1.2 = 1,000.00, unless the record is VAT-free, where 1200 stays 1200. A value
// of zero gives no row, so "none" expects an empty list. Whole percents drop their decimals (5%)
// and others show two (7.50%), with the sign in front in Turkish.
TEST_F(AccountingDetailDisplayTest, DiscountAndMarginShowTheirPercentOrTheirAmountWithoutVat)
{
    const struct {
        const char *name;
        double discountPercent;
        double discountAmount;
        double marginPercent;
        double marginAmount;
        bool isVatFree;
        const char *numberLang;
        QStringList rows;
    } cases[] = {
        {"none", 0, 0, 0, 0, false, "en", {}},
        {"a percent wins over an amount", 5, 1200, 7.5, 0, false, "en", {"Discount: 5%", "Additional Margin: 7.50%"}},
        {"amounts without VAT", 0, 1200, 0, 600, false, "en", {"Discount: 1,000.00 EUR", "Additional Margin: 500.00 EUR"}},
        {"amounts of a VAT-free record", 0, 1200, 0, 0, true, "de", {"Discount: 1.200,00 EUR"}},
        {"a percent in Turkish", 12.5, 0, 0, 0, false, "tr", {"Discount: %12,50"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Offer::Fields fields = accountingTestOffer("EUR", 35, 100000).fields();
        fields.discountPercent = c.discountPercent;
        fields.discountAmountInclVat = c.discountAmount;
        fields.additionalMarginPercent = c.marginPercent;
        fields.additionalAmountInclVat = c.marginAmount;
        const AccountingDetailDisplay display = AccountingDetailDisplay::build("EUR", c.numberLang, Offer(fields), accountingTestOrder(),
                                                                               accountingTestRecord("EUR", 35, c.isVatFree));
        QStringList rows;
        for (const OfferDetailInfoRow &row : display.pricingRows)
            rows.append(row.label() + ": " + row.value());
        EXPECT_EQ(rows, c.rows);
    }
}

// Without an offer the pricing rows come from the record. A VAT-free record gives a single row
// holding the net price; otherwise net and gross both show. Conversion to TL starts from the
// unrounded price: 1,234,567.891 × 40 = 49,382,715.64, where rounding first would give
// 49,382,715.60. The labels stay English throughout because they follow the app locale, not the
// number language.
TEST_F(AccountingDetailDisplayTest, WithoutAnOfferTheRecordsPricesShow)
{
    const struct {
        const char *name;
        bool isVatFree;
        const char *numberLang;
        const char *currency;
        QStringList rows;
    } cases[] = {
        {"VAT-free", true, "en", "USD", {"VAT Exempt (emphasised): 1,234,567.89 USD"}},
        {"with VAT", false, "tr", "USD", {"Excl. VAT: 1.234.567,89 USD", "Incl. VAT (20%) (emphasised): 1.481.481,47 USD"}},
        {"in TL", false, "de", "TL", {"Excl. VAT: 49.382.715,64 TL", "Incl. VAT (20%) (emphasised): 59.259.258,80 TL"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const AccountingDetailDisplay display =
            AccountingDetailDisplay::build(c.currency, c.numberLang, std::nullopt, accountingTestOrder(),
                                           accountingTestRecord("USD", 40, c.isVatFree, 1234567.891, 1481481.47));
        QStringList rows;
        for (const OfferDetailInfoRow &row : display.pricingRows)
            rows.append(row.label() + (row.isEmphasized() ? " (emphasised)" : "") + ": " + row.value());
        EXPECT_EQ(rows, c.rows);
    }
}

// The number language also decides the date form: month first with slashes in English, day first
// with dots in Turkish and German. The work order number is an identifier, so it gets no thousands
// separator.
TEST_F(AccountingDetailDisplayTest, SummaryAndTermsRowsComeFromTheRecord)
{
    const FinancialRecord record = accountingTestRecord("TL", std::nullopt);
    const struct {
        const char *numberLang;
        const char *approvedOn;
    } cases[] = {{"en", "03/06/2025"}, {"tr", "06.03.2025"}, {"de", "06.03.2025"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numberLang);
        std::vector<OfferDetailInfoRow> expected = {
            OfferDetailInfoRow("Source Quote", "18F2A3C4B10-2"),
            OfferDetailInfoRow("Work Order", "3012"),
            OfferDetailInfoRow("Approved On", c.approvedOn),
            OfferDetailInfoRow("Company", "Ege Su Yapı A.Ş."),
        };
        // The record's own display and the accounting display must give identical summary rows, so
        // a change to one has to hold for the other.
        EXPECT_EQ(FinancialRecordDisplay::fromRecord(record, c.numberLang).summaryRows, expected);
        EXPECT_EQ(AccountingDetailDisplay::build("TL", c.numberLang, std::nullopt, accountingTestOrder(), record).summaryRows, expected);
    }
    const std::vector<OfferDetailInfoRow> terms =
        AccountingDetailDisplay::build("TL", "en", std::nullopt, accountingTestOrder(), record).termsRows;
    EXPECT_EQ(terms, (std::vector<OfferDetailInfoRow>{OfferDetailInfoRow("Payment Type", "Peşin"),
                                                      OfferDetailInfoRow("Shipping", "Shipping Excluded"),
                                                      OfferDetailInfoRow("Assembly", "Included")}));
}

} // namespace
