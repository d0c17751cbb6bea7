/*
 * Converts a currency to its stored name and derives the other two text forms from that name, so a
 * changed name changes them all. Of the two ways back, the stored name is matched strictly and the
 * display code leniently.
 */
#include "features/calculator/models/price_currency.h"

namespace quorvalin {

QString priceCurrencyName(PriceCurrency currency)
{
    switch (currency) {
    case PriceCurrency::Usd:
        return QStringLiteral("usd");
    case PriceCurrency::Eur:
        return QStringLiteral("eur");
    case PriceCurrency::Tl:
        // Shares the final return, so a value outside the enum is also named "tl".
        break;
    }
    return QStringLiteral("tl");
}

QString priceCurrencyTextForm(PriceCurrency currency)
{
    return QStringLiteral("PriceCurrency.") + priceCurrencyName(currency);
}

QString priceCurrencyDisplayCode(PriceCurrency currency)
{
    return priceCurrencyName(currency).toUpper();
}

std::optional<PriceCurrency> priceCurrencyFromName(const QString &name)
{
    // The comparison is case-sensitive: "eur" matches, while "EUR" or " eur" gives nothing.
    for (const PriceCurrency currency : {PriceCurrency::Usd, PriceCurrency::Eur, PriceCurrency::Tl}) {
        if (priceCurrencyName(currency) == name)
            return currency;
    }
    return std::nullopt;
}

PriceCurrency priceCurrencyFromDisplayCode(const QString &code)
{
    // " eur " becomes "EUR" and gives Eur; "GBP" or an empty code falls through to Tl.
    const QString normalized = code.trimmed().toUpper();
    if (normalized == QLatin1String("USD"))
        return PriceCurrency::Usd;
    if (normalized == QLatin1String("EUR"))
        return PriceCurrency::Eur;
    return PriceCurrency::Tl;
}

} // namespace quorvalin
