#include "features/calculator/models/price_currency.h"

namespace quorvalin {

QString priceCurrencyName(PriceCurrency currency)
{
    switch (currency) {
    case PriceCurrency::usd:
        return QStringLiteral("usd");
    case PriceCurrency::eur:
        return QStringLiteral("eur");
    case PriceCurrency::tl:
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
    for (const PriceCurrency currency : {PriceCurrency::usd, PriceCurrency::eur, PriceCurrency::tl}) {
        if (priceCurrencyName(currency) == name)
            return currency;
    }
    return std::nullopt;
}

PriceCurrency priceCurrencyFromDisplayCode(const QString &code)
{
    const QString normalized = code.trimmed().toUpper();
    if (normalized == QLatin1String("USD"))
        return PriceCurrency::usd;
    if (normalized == QLatin1String("EUR"))
        return PriceCurrency::eur;
    return PriceCurrency::tl;
}

} // namespace quorvalin
