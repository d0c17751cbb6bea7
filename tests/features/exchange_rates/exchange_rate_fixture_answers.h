#pragma once

#include "support/loopback_http_server.h"

#include <QByteArray>
#include <QString>

namespace quorvalin::test {

// What the two rate sources answer, as the loopback server serves them.
namespace ExchangeRateFixtureAnswers {

inline const QString kTcmbTarget = QStringLiteral("/kurlar/today.xml");
inline const QString kUsdTarget = QStringLiteral("/v1/latest?base=USD&symbols=TRY");
inline const QString kEurTarget = QStringLiteral("/v1/latest?base=EUR&symbols=TRY");

// The central bank's document with the two selling texts; `codeAttribute` names the attribute
// that carries the currency code ("Kod" and "CurrencyCode" as the bank writes it when empty).
inline QByteArray tcmbDocument(const QByteArray &usdSelling, const QByteArray &eurSelling, const QByteArray &codeAttribute = {})
{
    const auto currency = [&codeAttribute](const QByteArray &code, const QByteArray &name, const QByteArray &selling) {
        const QByteArray attributes =
            codeAttribute.isEmpty() ? "Kod=\"" + code + "\" CurrencyCode=\"" + code + "\"" : codeAttribute + "=\"" + code + "\"";
        return "  <Currency CrossOrder=\"0\" " + attributes + ">\n    <Unit>1</Unit>\n    <Isim>" + name
               + "</Isim>\n    <ForexBuying>1.0000</ForexBuying>\n    <ForexSelling>" + selling
               + "</ForexSelling>\n    <BanknoteSelling>99.0000</BanknoteSelling>\n  </Currency>\n";
    };
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tarih_Date Tarih=\"07.03.2025\" Date=\"03/07/2025\">\n"
           + currency("GBP", "INGILIZ STERLINI", "60.0000") + currency("USD", "ABD DOLARI", usdSelling)
           + currency("EUR", "EURO", eurSelling) + "</Tarih_Date>\n";
}

inline QByteArray frankfurterBody(const QByteArray &base, const QByteArray &tryValue)
{
    return "{\"amount\":1.0,\"base\":\"" + base + "\",\"date\":\"2025-03-07\",\"rates\":{\"TRY\":" + tryValue + "}}";
}

// Every source answers: the bank 46.2150 and 53.1000, the JSON service 46.22 and 53.10.
inline void serveAll(LoopbackHttpServer &server)
{
    server.setAnswer(kTcmbTarget, {200, tcmbDocument("46.2150", "53.1000")});
    server.setAnswer(kUsdTarget, {200, frankfurterBody("USD", "46.22")});
    server.setAnswer(kEurTarget, {200, frankfurterBody("EUR", "53.10")});
}

// Every source fails with a server error.
inline void failAll(LoopbackHttpServer &server)
{
    for (const QString &target : {kTcmbTarget, kUsdTarget, kEurTarget})
        server.setAnswer(target, {503, "down"});
}

} // namespace ExchangeRateFixtureAnswers

} // namespace quorvalin::test
