/*
 * Checks how PaymentTypeConfig reads loosely typed JSON, writes it back, shows its percentage and
 * is looked up by label. Parsing never rejects the inputs used here: odd values turn into text,
 * zero, a limit or the default list.
 */
#include "features/settings/models/payment_type_config.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace quorvalin;
using json = nlohmann::ordered_json;

TEST(PaymentTypeConfigTest, readsLabelsAndAdjustmentsLeniently)
{
    struct Case {
        const char *input;
        PaymentTypeConfig expected;
    };
    // Adjustments are held within -99 and 99, so -150 becomes -99 and 120.5 becomes 99. Numeric
    // strings are read with outer spaces ignored, but "2,5" and "abc" give 0 because only a point
    // separates decimals. Labels keep their spaces, numbers and booleans become their text, and a
    // null or absent label is empty.
    const Case cases[] = {
        {R"({"label": "A", "adjustmentPercent": -150})", {QStringLiteral("A"), -99}},
        {R"({"label": "A", "adjustmentPercent": 120.5})", {QStringLiteral("A"), 99}},
        {R"({"adjustmentPercent": "2.5"})", {QString(), 2.5}},
        {R"({"label": " B ", "adjustmentPercent": " -4.25 "})", {QStringLiteral(" B "), -4.25}},
        {R"({"label": 30})", {QStringLiteral("30"), 0}},
        {R"({"label": null, "adjustmentPercent": null})", {QString(), 0}},
        {R"({"label": true, "adjustmentPercent": "abc"})", {QStringLiteral("true"), 0}},
        {R"({"label": "C", "adjustmentPercent": "2,5"})", {QStringLiteral("C"), 0}},
        {R"({"label": "D", "adjustmentPercent": 7})", {QStringLiteral("D"), 7}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PaymentTypeConfig::fromJson(json::parse(c.input)), c.expected) << c.input;
}

TEST(PaymentTypeConfigTest, parsesListsInEveryStoredForm)
{
    const std::vector<PaymentTypeConfig> defaults = PaymentTypeConfig::defaults();
    ASSERT_EQ(defaults.size(), 3u);
    EXPECT_EQ(defaults[0], PaymentTypeConfig(QStringLiteral("SİPARİŞTE PEŞİN OLARAK"), 0));
    EXPECT_EQ(defaults[1], PaymentTypeConfig(QStringLiteral("30 GÜN VADELİ ÇEK"), 0));
    EXPECT_EQ(defaults[2], PaymentTypeConfig(QStringLiteral("KREDİ KARTI TEK ÇEKİM"), 0));

    // A value that is not an array falls back to the defaults, while an empty array stays empty,
    // so a list emptied on purpose does not fill up again.
    EXPECT_EQ(PaymentTypeConfig::parseList(json()), defaults);
    EXPECT_EQ(PaymentTypeConfig::parseList(json::parse(R"({"label": "A"})")), defaults);
    EXPECT_TRUE(PaymentTypeConfig::parseList(json::array()).empty());
    // A bare element becomes a label with adjustment 0. A null element turns into the text "null",
    // unlike a null label inside an object, which reads as empty.
    EXPECT_EQ(PaymentTypeConfig::parseList(json::parse(R"(["A", {"label": "B", "adjustmentPercent": 3}, 7, 2.5, null])")),
              (std::vector<PaymentTypeConfig>{{QStringLiteral("A"), 0},
                                              {QStringLiteral("B"), 3},
                                              {QStringLiteral("7"), 0},
                                              {QStringLiteral("2.5"), 0},
                                              {QStringLiteral("null"), 0}}));
}

TEST(PaymentTypeConfigTest, listRoundTripsByteForByte)
{
    // The -2 is held as a double and so is written as -2.0. The key order in the text relies on
    // ordered_json, since the default json type would sort adjustmentPercent before label.
    const std::vector<PaymentTypeConfig> types{{QStringLiteral("KREDİ KARTI"), 3.5}, {QStringLiteral("Peşin"), -2}};
    const std::string text = PaymentTypeConfig::listToJson(types).dump();
    EXPECT_EQ(text, R"([{"label":"KREDİ KARTI","adjustmentPercent":3.5},{"label":"Peşin","adjustmentPercent":-2.0}])");
    const std::vector<PaymentTypeConfig> reread = PaymentTypeConfig::parseList(json::parse(text));
    EXPECT_EQ(reread, types);
    EXPECT_EQ(PaymentTypeConfig::listToJson(reread).dump(), text);
    // Equal values must hash alike, or a hashed container could miss a config that was read back.
    EXPECT_EQ(qHash(reread[0]), qHash(types[0]));
}

TEST(PaymentTypeConfigTest, showsTheSignedAdjustmentInEachNumberLanguage)
{
    struct Case {
        double adjustment;
        const char *lang;
        const char *expected;
    };
    // The language decides the decimal mark and the place of the percent sign: -3.5 gives "-3.5%",
    // "-%3,5" and "-3,5 %". Positive values carry a plus, zero has no sign, and 2.999 is rounded
    // to "+3%".
    const Case cases[] = {
        {-3.5, "en", "-3.5%"},   {-3.5, "tr", "-%3,5"},  {-3.5, "de", "-3,5 %"}, {5, "en", "+5%"},
        {5, "tr", "+%5"},        {5, "de", "+5 %"},      {0, "en", "0%"},        {0, "tr", "%0"},
        {0, "de", "0 %"},        {12.25, "de", "+12,25 %"}, {-0.5, "tr", "-%0,5"}, {2.999, "en", "+3%"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PaymentTypeConfig(QStringLiteral("X"), c.adjustment).adjustmentDisplayLabelFor(QString::fromLatin1(c.lang)),
                  QString::fromUtf8(c.expected))
            << c.adjustment << " " << c.lang;
}

TEST(PaymentTypeConfigTest, findsTheAdjustmentOfTheFirstExactLabel)
{
    // The label "Çek" appears twice, and the first entry wins with -2. Matching is exact, so
    // "kart" and "Kart " find nothing and give 0, the same result as an entry without an
    // adjustment.
    const std::vector<PaymentTypeConfig> types{
        {QStringLiteral("Çek"), -2}, {QStringLiteral("Çek"), 5}, {QStringLiteral("Kart"), 3}};
    EXPECT_EQ(PaymentTypeConfig::adjustmentForLabel(types, QStringLiteral("Çek")), -2.0);
    EXPECT_EQ(PaymentTypeConfig::adjustmentForLabel(types, QStringLiteral("kart")), 0.0);
    EXPECT_EQ(PaymentTypeConfig::adjustmentForLabel(types, QStringLiteral("Kart ")), 0.0);
    EXPECT_EQ(PaymentTypeConfig::adjustmentForLabel(types, QStringLiteral("Kart")), 3.0);
}
