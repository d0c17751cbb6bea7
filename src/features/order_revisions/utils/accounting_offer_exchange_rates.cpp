/*
 * Settles one USD and one EUR rate for an order's accounting view and converts amounts with them,
 * with TL as the common step. When there is an offer, both its currency and its stored rate are
 * used and the record is not consulted, even if the offer holds no rate. The app settings are read
 * once in the factory; conversions afterwards depend on the two fields alone.
 */
#include "features/order_revisions/utils/accounting_offer_exchange_rates.h"

#include "core/stores/app_settings.h"
#include "core/utils/exchange_rate_rounding.h"

namespace quorvalin {

AccountingOfferExchangeRates AccountingOfferExchangeRates::fromOfferAndRecord(const std::optional<Offer> &offer, const FinancialRecord &record)
{
    const QString currency = offer ? offer->currency() : record.currency();
    const std::optional<double> stored = offer ? offer->exchangeRate() : record.exchangeRate();
    // A stored rate that is not above 0 could convert nothing: today's company rate serves.
    const double storedRate = ExchangeRateRounding::round(stored.value_or(0.0));
    const bool hasStoredRate = storedRate > 0;
    const AppSettings &settings = AppSettings::instance();
    AccountingOfferExchangeRates rates;
    rates.usdRate = currency == QLatin1String("USD") && hasStoredRate ? storedRate : ExchangeRateRounding::round(settings.usdRate());
    rates.eurRate = currency == QLatin1String("EUR") && hasStoredRate ? storedRate : ExchangeRateRounding::round(settings.eurRate());
    return rates;
}

double AccountingOfferExchangeRates::convertExclVat(const QString &sourceCurrency, const QString &targetCurrency, double amount) const
{
    if (sourceCurrency == targetCurrency)
        return amount;
    // Any source other than USD or EUR counts as TL already. With rates of 32.5 for USD and 35 for
    // EUR, 70 EUR becomes 2450 TL, then about 75.38 USD.
    double tl = amount;
    if (sourceCurrency == QLatin1String("USD"))
        tl = amount * usdRate;
    else if (sourceCurrency == QLatin1String("EUR"))
        tl = amount * eurRate;
    if (targetCurrency == QLatin1String("USD"))
        return tl / usdRate;
    if (targetCurrency == QLatin1String("EUR"))
        return tl / eurRate;
    return tl;
}

} // namespace quorvalin
