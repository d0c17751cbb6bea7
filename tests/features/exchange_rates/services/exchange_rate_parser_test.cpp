/*
 * Checks how exchange rates are read from two sources: the bank's XML document and a service's
 * JSON value. The tests are tables of inputs, where a row holds either the expected outcome or the
 * sign that the input must be refused. Refusals are thrown, so rateFormatFailure turns the
 * exception into its message and lets a row compare the text. The first two tests cover turning a
 * value into a number, the last one covers finding the right text in the document, which comes
 * back as a string and is not yet a rate.
 */
#include "features/exchange_rates/services/exchange_rate_parser.h"

#include "features/exchange_rates/models/exchange_rate_format_exception.h"
#include "features/exchange_rates/services/tcmb_exchange_rate_service.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;

namespace {

// Runs the callable, drops what it returns, and hands back the message of a format error. An empty
// result means the input was accepted. Other exception types are not caught here, so they end the
// test as a failure and cannot pass for a refusal.
template <typename Parse> std::optional<QString> rateFormatFailure(Parse parse)
{
    try {
        parse();
    } catch (const ExchangeRateFormatException &error) {
        return error.message();
    }
    return std::nullopt;
}

} // namespace

TEST(ExchangeRateParserTest, BankTextsReadWithPointOrCommaAndOnlyAsFiniteRatesAboveZero)
{
    // An empty rate marks a text that must be refused. Zero itself is outside the range while
    // 0.0001 is inside, 1e400 is beyond what a double can hold, and 1.234,56 mixes both
    // separators, so swapping its comma for a point would still leave no number.
    const struct {
        const char *text;
        std::optional<double> rate;
    } rows[] = {
        {"46.2150", 46.215},
        {"46,2150", 46.215},
        {"  53.1\n", 53.1},
        {"0.0001", 0.0001},
        {"0", std::nullopt},
        {"0,0000", std::nullopt},
        {"-46.2", std::nullopt},
        {"NaN", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e400", std::nullopt},
        {"46.215 TL", std::nullopt},
        {"1.234,56", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &row : rows) {
        const QString text = QString::fromLatin1(row.text);
        if (row.rate) {
            EXPECT_DOUBLE_EQ(ExchangeRateParser::parseTcmbForexSelling(text), *row.rate) << row.text;
        } else {
            // The message must end with the text exactly as it was passed in, so for the empty row
            // it stops after the colon and the space.
            EXPECT_EQ(rateFormatFailure([&] { ExchangeRateParser::parseTcmbForexSelling(text); }),
                      QStringLiteral("Invalid TCMB forex selling value: ") + text)
                << row.text;
        }
    }
}

TEST(ExchangeRateParserTest, ServiceRatesAreOnlyJsonNumbersAboveZero)
{
    EXPECT_DOUBLE_EQ(ExchangeRateParser::parseFrankfurterRate(QJsonValue(46.22)), 46.22);
    // Only the JSON type number counts: the string 46.22 is refused although its text would read
    // as a rate. The shown column is how the value appears in the message: a string without
    // quotes, an array or object as compact JSON, and an undefined value as null.
    const struct {
        QJsonValue value;
        const char *shown;
    } rows[] = {
        {QJsonValue(0.0), "0"},
        {QJsonValue(-53.1), "-53.1"},
        {QJsonValue(QStringLiteral("46.22")), "46.22"},
        {QJsonValue(QJsonValue::Null), "null"},
        {QJsonValue(QJsonValue::Undefined), "null"},
        {QJsonValue(true), "true"},
        {QJsonValue(QJsonArray{46.22}), "[46.22]"},
        {QJsonValue(QJsonObject{{"value", 1}}), "{\"value\":1}"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(rateFormatFailure([&] { ExchangeRateParser::parseFrankfurterRate(row.value); }),
                  QStringLiteral("Invalid Frankfurter rate value: ") + QString::fromLatin1(row.shown))
            << row.shown;
    }
}

TEST(ExchangeRateParserTest, TheBankDocumentIsSearchedByCodeInDocumentOrder)
{
    // The code is looked up in Kod first, and CurrencyCode counts only when Kod is absent. So the
    // entry with Kod EUR and CurrencyCode USD is passed over for the later 46.4, and an empty Kod
    // still hides the CurrencyCode next to it. The first matching entry settles the outcome: if it
    // has no ForexSelling as a direct child, the search fails and does not go on to the 46.8 of
    // the next entry.
    const struct {
        const char *name;
        QByteArray document;
        std::optional<QString> usd; // nothing: a format error
    } rows[] = {
        {"Kod", R"(<T><Currency Kod="USD"><ForexSelling>46.2</ForexSelling></Currency></T>)", QStringLiteral("46.2")},
        {"CurrencyCode alone", R"(<T><Currency CurrencyCode="USD"><ForexSelling> 46.3 </ForexSelling></Currency></T>)", QStringLiteral("46.3")},
        {"Kod before CurrencyCode", R"(<T><Currency Kod="EUR" CurrencyCode="USD"><ForexSelling>53</ForexSelling></Currency>
             <Currency Kod="USD"><ForexSelling>46.4</ForexSelling></Currency></T>)", QStringLiteral("46.4")},
        {"first match", R"(<T><Currency Kod="USD"><ForexSelling>46.5</ForexSelling></Currency>
             <Currency Kod="USD"><ForexSelling>99</ForexSelling></Currency></T>)", QStringLiteral("46.5")},
        {"nested anywhere", R"(<A><B><Currency Kod="USD"><Unit>1</Unit><ForexSelling>46.6</ForexSelling><ForexSelling>9</ForexSelling></Currency></B></A>)",
         QStringLiteral("46.6")},
        {"text of child elements", R"(<T><Currency Kod="USD"><ForexSelling><b>46</b>.7</ForexSelling></Currency></T>)", QStringLiteral("46.7")},
        {"first match without ForexSelling", R"(<T><Currency Kod="USD"><ForexBuying>46</ForexBuying></Currency>
             <Currency Kod="USD"><ForexSelling>46.8</ForexSelling></Currency></T>)", std::nullopt},
        {"ForexSelling only deeper", R"(<T><Currency Kod="USD"><X><ForexSelling>46.9</ForexSelling></X></Currency></T>)", std::nullopt},
        {"empty text", R"(<T><Currency Kod="USD"><ForexSelling>  </ForexSelling></Currency></T>)", std::nullopt},
        {"empty Kod hides CurrencyCode", R"(<T><Currency Kod="" CurrencyCode="USD"><ForexSelling>46</ForexSelling></Currency></T>)", std::nullopt},
        {"no currency", R"(<T/>)", std::nullopt},
        {"not XML", "USD 46.2", std::nullopt},
        {"unclosed", R"(<T><Currency Kod="USD"><ForexSelling>46.2</ForexSelling></Currency>)", std::nullopt},
        {"external entity", R"(<!DOCTYPE T [<!ENTITY x SYSTEM "file:///etc/hostname">]><T><Currency Kod="USD"><ForexSelling>&x;</ForexSelling></Currency></T>)",
         std::nullopt},
    };
    for (const auto &row : rows) {
        // Names the row in every failure below, since the documents themselves would be hard to
        // tell apart in the output.
        SCOPED_TRACE(row.name);
        if (row.usd) {
            // The text comes back trimmed: the row with spaces around 46.3 expects none.
            EXPECT_EQ(TcmbExchangeRateService::readForexSelling(row.document, QStringLiteral("USD")), *row.usd);
        } else {
            const std::optional<QString> failure =
                rateFormatFailure([&] { TcmbExchangeRateService::readForexSelling(row.document, QStringLiteral("USD")); });
            // Must stop the test here, because the next check dereferences the optional.
            ASSERT_TRUE(failure);
            // Either message is accepted, so the rows fix that a document is refused but not which
            // of the two reasons is given.
            EXPECT_TRUE(*failure == "TCMB ForexSelling not found for USD" || *failure == "TCMB document is not valid XML")
                << failure->toStdString();
        }
    }
}
