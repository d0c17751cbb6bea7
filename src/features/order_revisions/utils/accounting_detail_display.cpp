/*
 * Turns an order, its financial record and, if there is one, its offer into the label and value
 * rows of the accounting detail view. One money helper is built first, so that the cost and price
 * rows convert and write amounts alike. With an offer, the tank, costs, discount and margin come
 * from it; without one, the tank comes from the order and the prices from the record, and there
 * are no cost rows. Tank weight and module count are computed anew from the dimensions by the bill
 * of materials calculator.
 */
#include "features/order_revisions/utils/accounting_detail_display.h"

#include "core/stores/app_settings.h"
#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/calculator/services/bom_calculator_service.h"
#include "features/calculator/utils/bom_sheets_helper.h"
#include "features/calculator/utils/bom_wall_module_totals.h"
#include "features/calculator/utils/total_sheet_weight_display.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/offers/utils/offer_discount_display.h"
#include "features/offers/utils/offer_margin_display.h"
#include "features/offers/utils/offer_tank_dimensions.h"
#include "features/offers/utils/revision_offer_pricing.h"
#include "features/orders/utils/accounting_bom_cost_breakdown.h"
#include "features/order_revisions/utils/accounting_offer_exchange_rates.h"
#include "features/order_revisions/utils/financial_record_display.h"
#include "features/orders/utils/order_tank_dimensions.h"
#include "features/orders/utils/order_tank_dimensions_display.h"

#include <cmath>

namespace quorvalin {

namespace {

// The currency in which the cost breakdown is passed on for conversion; ofLira() uses it as the
// source.
const QString kAccountingLira = QStringLiteral("TL");

// What every row of one view converts and writes amounts with.
struct AccountingMoneyText {
    QString displayCurrency;
    QString numberLang;
    AccountingOfferExchangeRates rates;

    // A rate of 0 in the settings gives no number: the amount shows as "-" rather than as a
    // figure that means nothing.
    QString of(const QString &sourceCurrency, double amount) const
    {
        // Converts an amount without VAT, so callers take the VAT out first. The result is in the
        // display currency whatever the source was.
        const double converted = rates.convertExclVat(sourceCurrency, displayCurrency, amount);
        // Dividing by a zero rate gives infinity, or NaN when the amount is 0 as well; this test
        // catches both.
        if (!std::isfinite(converted))
            return QStringLiteral("-");
        // Always two decimals, then a space and the currency: 1500 shown in TL ends in "00 TL",
        // with separators as the number language has them.
        return LocaleNumberHelper::format(numberLang, converted, 2) + QLatin1Char(' ') + displayCurrency;
    }
    QString ofLira(double amount) const { return of(kAccountingLira, amount); }
};

// The key is looked up in the translations and is not shown as it stands. Emphasis marks the rows
// that sum up or conclude a block.
OfferDetailInfoRow accountingRow(const char *key, const QString &value, bool isEmphasized = false)
{
    return OfferDetailInfoRow(translate(QString::fromLatin1(key)), value, isEmphasized);
}

// The offer's tank goes before the order's wherever both could answer. The order of the push_back
// calls is the order on screen.
std::vector<OfferDetailInfoRow> accountingTankRows(const QString &numberLang, const std::optional<Offer> &offer, const Order &order)
{
    const bool hasModules = offer ? offer->hasModuleConfiguration() : order.hasModuleConfiguration();
    const double volume = offer ? offer->volume() : order.volume();
    std::vector<OfferDetailInfoRow> rows;
    rows.push_back(accountingRow("tank_volume", LocaleNumberHelper::format(numberLang, volume, 2) + QStringLiteral(" m³")));
    const std::optional<QString> size =
        offer ? OfferTankDimensions::formatTankSizeM(*offer, numberLang) : OrderTankDimensionsDisplay::formatTankSizeM(order, numberLang);
    // The dimensions may be unknown; the row is then left out instead of being shown empty.
    if (size)
        rows.push_back(accountingRow("offer_detail_dimensions", *size));
    // Without modules neither formatter is asked, and a fixed text says that the configuration is
    // of the older kind.
    const QString moduleLayout = !hasModules ? translate(QStringLiteral("offer_order_legacy_configuration"))
                                 : offer     ? OfferTankDimensions::formatModuleConfiguration(*offer, numberLang)
                                             : OrderTankDimensionsDisplay::formatModuleConfiguration(order, numberLang);
    rows.push_back(accountingRow("offer_detail_module_config", moduleLayout));
    const QString material = offer ? offerListMaterialLabel(*offer) : orderListMaterialLabel(order);
    // The calculator below works from modules, so a tank without them ends here with its volume,
    // any dimensions, the layout text and the material, and shows no module count or weight.
    if (!hasModules) {
        rows.push_back(accountingRow("offer_detail_material", material));
        return rows;
    }
    // The offer's snapshot counts only if the offer has one; an offer without it falls back to the
    // order's, so the weight still follows stored thicknesses where there are any.
    const std::optional<ResolvedThicknessSnapshot> snapshot =
        offer && offer->thicknessSnapshot() ? offer->thicknessSnapshot() : order.thicknessSnapshot();
    // No price parameters are given, since only the module count and the sheet weight are read
    // from this calculator.
    const BomCalculatorService calculator(offer ? OfferTankDimensions::toTankParameters(*offer) : OrderTankDimensions::toTankParameters(order),
                                          AppSettings::instance().thicknessRules(), std::nullopt, snapshot);
    const int moduleCount = BomWallModuleTotals::wallModuleCount(calculator.tankParameters());
    rows.push_back(accountingRow("order_accounting_total_module_count", QString::number(moduleCount)));
    rows.push_back(accountingRow("offer_detail_material", material));
    // Worked out from the quantities of the bill of materials, so it follows the thicknesses
    // chosen above.
    const double weightKg = BomSheetsHelper::totalSheetWeightKg(calculator.quantityInputs());
    const QString weightText = TotalSheetWeightDisplay::format(numberLang, weightKg) + QStringLiteral(" kg");
    rows.push_back(accountingRow("order_accounting_sheet_weight", weightText));
    return rows;
}

// Adds to the rows already there, so the costs follow the tank in the same block. The costs are
// converted from lira, the sales price from the offer's own currency.
void appendAccountingCostRows(std::vector<OfferDetailInfoRow> &rows, const Offer &offer, const AccountingMoneyText &money)
{
    const AccountingBomCostBreakdown costs = AccountingBomCostBreakdown::fromOffer(offer);
    rows.push_back(accountingRow("order_accounting_bom_cost", money.ofLira(costs.material)));
    rows.push_back(accountingRow("order_accounting_production_labor_cost", money.ofLira(costs.productionLabor)));
    rows.push_back(accountingRow("order_accounting_assembly_labor_cost", money.ofLira(costs.assemblyLabor)));
    rows.push_back(accountingRow("order_accounting_assembly_premium_cost", money.ofLira(costs.assemblyPremium)));
    // What building the tank costs; shipping is shown after it and stays outside it.
    const double buildingCost = costs.material + costs.productionLabor + costs.assemblyLabor + costs.assemblyPremium;
    // Material 100, production 20, assembly 15 and premium 5 give 140; a shipping cost of 8 gets
    // its own row and the total stays 140.
    rows.push_back(accountingRow("order_accounting_cost_total", money.ofLira(buildingCost), true));
    rows.push_back(accountingRow("order_accounting_shipping_cost", money.ofLira(costs.shipping)));
    // The offer's prices are totals over its units; the order is one unit.
    double salesPrice = RevisionOfferPricing::billablePriceExclVat(offer);
    // A price of 300 for 3 units shows as 100. The test also prevents a division by zero: with a
    // quantity of 0 the price stays whole.
    if (offer.quantity() > 0)
        salesPrice /= double(offer.quantity());
    rows.push_back(accountingRow("order_accounting_sales_price_excl_vat", money.of(offer.currency(), salesPrice), true));
}

std::vector<OfferDetailInfoRow> accountingOfferPricingRows(const Offer &offer, const FinancialRecord &record, const AccountingMoneyText &money)
{
    // Takes the VAT out of amounts that include it: at a rate of 20 the factor is 1.2, and 120
    // becomes 100. For a VAT-free record the factor is 1 and the amount stays as it is.
    const double vatFactor = record.isVatFree() ? 1.0 : 1.0 + AppSettings::instance().kdvRate() / 100.0;
    std::vector<OfferDetailInfoRow> rows;
    // A percent is shown as such; an amount without VAT, in the display currency.
    if (offer.discountPercent() > 0) {
        // The percent goes first, so an offer with both a percent and an amount shows one discount
        // row, not two. With neither above zero there is no row.
        rows.push_back(accountingRow("offer_detail_discount", OfferDiscountDisplay::detailValue(offer, money.numberLang)));
    } else if (offer.discountAmountInclVat() > 0) {
        rows.push_back(accountingRow("offer_detail_discount", money.of(offer.currency(), offer.discountAmountInclVat() / vatFactor)));
    }
    // The same choice as for the discount: percent before amount, and no row when both are zero.
    if (offer.additionalMarginPercent() > 0) {
        rows.push_back(accountingRow("offer_detail_margin", OfferMarginDisplay::detailValue(offer, money.numberLang)));
    } else if (offer.additionalAmountInclVat() > 0) {
        rows.push_back(accountingRow("offer_detail_margin", money.of(offer.currency(), offer.additionalAmountInclVat() / vatFactor)));
    }
    return rows;
}

// Used when there is no offer. Both prices are read from the record, so nothing is divided by the
// VAT factor here.
std::vector<OfferDetailInfoRow> accountingRecordPricingRows(const FinancialRecord &record, const AccountingMoneyText &money)
{
    const QString &currency = record.currency();
    // A VAT-free record has one price to show, so a single emphasised row takes the place of the
    // pair.
    if (record.isVatFree())
        return {accountingRow("create_offer_vat_free", money.of(currency, record.priceExclVat()), true)};
    // Written without decimals and used only to fill {rate} in the label; a rate of 20 puts "20"
    // there.
    const QString rate = LocaleNumberHelper::format(money.numberLang, AppSettings::instance().kdvRate(), 0);
    return {
        accountingRow("excl_vat", money.of(currency, record.priceExclVat())),
        OfferDetailInfoRow(translate(QStringLiteral("incl_vat")).replace(QStringLiteral("{rate}"), rate),
                           money.of(currency, record.priceInclVat()), true),
    };
}

// The payment type is shown as the record holds it, without translation. Shipping and assembly
// always get a row, reading either excluded or included.
std::vector<OfferDetailInfoRow> accountingTermsRows(const FinancialRecord &record)
{
    const QString included = translate(QStringLiteral("offer_detail_included"));
    return {
        accountingRow("create_offer_payment_type_label", record.paymentType()),
        accountingRow("offer_detail_shipping", record.isShippingExcluded() ? translate(QStringLiteral("shipping_excluded")) : included),
        accountingRow("offer_detail_assembly", record.isAssemblyExcluded() ? translate(QStringLiteral("assembly_excluded")) : included),
    };
}

} // namespace

AccountingDetailDisplay AccountingDetailDisplay::build(const QString &displayCurrency, const QString &numberLang,
                                                       const std::optional<Offer> &offer, const Order &order, const FinancialRecord &record)
{
    // The rates come from the offer and the record together and are fixed once for the whole view,
    // so its amounts can be compared with one another.
    const AccountingMoneyText money{displayCurrency, numberLang, AccountingOfferExchangeRates::fromOfferAndRecord(offer, record)};
    AccountingDetailDisplay display;
    display.summaryRows = FinancialRecordDisplay::fromRecord(record, numberLang).summaryRows;
    display.tankAndCostRows = accountingTankRows(numberLang, offer, order);
    // The offer decides both blocks at once: with it come cost rows and the discount and margin,
    // without it the record's prices. The summary and the terms come from the record in either
    // case.
    if (offer) {
        appendAccountingCostRows(display.tankAndCostRows, *offer, money);
        display.pricingRows = accountingOfferPricingRows(*offer, record, money);
    } else {
        display.pricingRows = accountingRecordPricingRows(record, money);
    }
    display.termsRows = accountingTermsRows(record);
    return display;
}

} // namespace quorvalin
