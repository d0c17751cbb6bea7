#pragma once

#include "features/offers/models/offer_pdf_branding.h"
#include "features/order_revisions/utils/accounting_detail_display.h"
#include "features/order_revisions/utils/accounting_offer_exchange_rates.h"
#include "features/order_revisions/utils/order_pdf_fonts.h"
#include "features/orders/models/financial_record.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace quorvalin {

// Everything the accounting PDF prints, read on the UI thread once per export and only read
// afterwards: a plain value that the worker lays out.
struct OrderAccountingPdfInput {
    // "tr", "de" or "en": the PDF's own texts and numbers.
    QString language;
    OrderPdfFonts fonts;
    OfferPdfBranding branding;
    FinancialRecord record;
    // Its rows are translated already and print as they are.
    AccountingDetailDisplay display;
    // "TL", "USD" or "EUR".
    QString displayCurrency;
    std::optional<QString> exchangeRateText;
    QByteArray isometricPng;
};

// The accounting record of one order: one A4 page. Runs on a worker: it reads nothing but the
// input and keeps no state between calls.
namespace OrderAccountingPdfDocument {

// "1 USD = 32.50 TL" in the language for a display currency of USD or EUR; nothing for TL.
std::optional<QString> exchangeRateText(const QString &displayCurrency, const AccountingOfferExchangeRates &rates,
                                        const QString &language);

// The PDF bytes. A font that cannot be parsed or a drawing that cannot be decoded fails with
// StateError; long texts shrink down to 6 pt, then lose their end to an ellipsis.
QByteArray build(const OrderAccountingPdfInput &input);

} // namespace OrderAccountingPdfDocument

} // namespace quorvalin
