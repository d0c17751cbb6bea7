/*
 * Checks the texts of the tank summary: volume, litres, dimensions, amounts, the VAT label,
 * translation keys and the warning banner. Numbers take their grouping and decimal signs from the
 * language passed in, whereas the VAT rate is written as plain digits. The helpers are called
 * directly with values and return a text or a key, so the tests need no fixture or settings.
 */
#include "features/calculator/utils/tank_configurator_summary_display.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quorvalin;

TEST(TankConfiguratorSummaryDisplayTest, VolumeLitresAndDimensionsInTheNumberLanguage)
{
    struct Case {
        const char *language;
        double volumeM3;
        const char *volume;
        const char *litres;
    };
    // Litres come from the unrounded volume: 12.0049 m³ shows as 12.00, yet its litres are
    // 12004.9, rounded to 12,005 and not 12,000. Likewise 1234.5678 m³ gives 1234567.8 litres,
    // shown as 1.234.568 in German.
    const Case cases[] = {
        {"en", 8.0, "8.00", "8,000"},
        {"tr", 8.0, "8,00", "8.000"},
        {"de", 1234.5678, "1.234,57", "1.234.568"},
        {"en", 0.0, "0.00", "0"},
        {"en", 12.0049, "12.00", "12,005"},
    };
    for (const Case &c : cases) {
        const QString language = QString::fromLatin1(c.language);
        EXPECT_EQ(TankConfiguratorSummaryDisplay::volumeText(language, c.volumeM3), QString::fromUtf8(c.volume)) << c.language << c.volumeM3;
        EXPECT_EQ(TankConfiguratorSummaryDisplay::litresText(language, c.volumeM3), QString::fromUtf8(c.litres)) << c.language << c.volumeM3;
    }
    // Sizes go in as centimetres and come out as metres with two decimals, so 122.5 cm is 1.225 m
    // and shows as 1.23. The expected text holds a multiplication sign outside ASCII, hence
    // fromUtf8.
    EXPECT_EQ(TankConfiguratorSummaryDisplay::dimensionsText(QStringLiteral("en"), 250, 200, 122.5), QString::fromUtf8("2.50 × 2.00 × 1.23 m"));
    EXPECT_EQ(TankConfiguratorSummaryDisplay::dimensionsText(QStringLiteral("tr"), 2500, 200, 400), QString::fromUtf8("25,00 × 2,00 × 4,00 m"));
}

TEST(TankConfiguratorSummaryDisplayTest, AmountsCarryTheCodeAfterABlank)
{
    struct Case {
        const char *language;
        double price;
        const char *code;
        const char *expected;
    };
    // The language sets the number signs and the code is passed separately, so Turkish lira can
    // appear with English grouping. An amount of 0.005 shows as 0,01 and does not vanish.
    const Case cases[] = {
        {"tr", 12345.6, "TL", "12.345,60 TL"},
        {"en", 12345.6, "USD", "12,345.60 USD"},
        {"de", 0.005, "EUR", "0,01 EUR"},
        {"en", 1234567.891, "TL", "1,234,567.89 TL"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TankConfiguratorSummaryDisplay::amountText(QString::fromLatin1(c.language), c.price, QString::fromLatin1(c.code)),
                  QString::fromUtf8(c.expected))
            << c.language << " " << c.price;
    }
}

TEST(TankConfiguratorSummaryDisplayTest, VatLabelShowsTheRateAsPlainWholeDigits)
{
    struct Case {
        double rate;
        const char *expected;
    };
    // The rate is rounded to a whole number, 18.4 to 18 and 18.5 to 19. The 1000 case shows that
    // no grouping sign is added, and NaN falls back to 0.
    const Case cases[] = {
        {20, "Incl. VAT (20%)"},
        {18.4, "Incl. VAT (18%)"},
        {18.5, "Incl. VAT (19%)"},
        {0, "Incl. VAT (0%)"},
        {1000, "Incl. VAT (1000%)"},
        {std::numeric_limits<double>::quiet_NaN(), "Incl. VAT (0%)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TankConfiguratorSummaryDisplay::vatLabel(QStringLiteral("Incl. VAT ({rate}%)"), c.rate), QString::fromUtf8(c.expected)) << c.rate;
    // The Turkish text puts the sign first; the placeholder is replaced wherever it stands.
    EXPECT_EQ(TankConfiguratorSummaryDisplay::vatLabel(QStringLiteral("KDV Dahil (%{rate})"), 20), QStringLiteral("KDV Dahil (%20)"));
}

TEST(TankConfiguratorSummaryDisplayTest, KeysOfTheMaterialAndThePrimaryAction)
{
    // These keys are looked up in the translations, so a changed spelling would lose the label
    // text.
    EXPECT_EQ(TankConfiguratorSummaryDisplay::materialKey(true), QStringLiteral("material_stainless"));
    EXPECT_EQ(TankConfiguratorSummaryDisplay::materialKey(false), QStringLiteral("material_galvanized"));
    EXPECT_EQ(TankConfiguratorSummaryDisplay::primaryActionLabelKey(true), QStringLiteral("order_revision_submit_request"));
    EXPECT_EQ(TankConfiguratorSummaryDisplay::primaryActionLabelKey(false), QStringLiteral("price_and_quote_btn"));
}

TEST(TankConfiguratorSummaryDisplayTest, WarningBannerAppendsTheErrorAfterTheLastMessage)
{
    const QString error = QStringLiteral("Cannot calculate price.");
    struct Case {
        QStringList messages;
        bool append;
        const char *expected;
    };
    // Messages are joined by line breaks, while the error follows the last one on the same line
    // after a blank. With no messages the error stands alone, without a leading blank.
    const Case cases[] = {
        {{QStringLiteral("Too tall.")}, true, "Too tall. Cannot calculate price."},
        {{QStringLiteral("Too tall."), QStringLiteral("Anchor it.")}, false, "Too tall.\nAnchor it."},
        {{QStringLiteral("Too tall."), QStringLiteral("Anchor it.")}, true, "Too tall.\nAnchor it. Cannot calculate price."},
        {{}, true, "Cannot calculate price."},
        {{}, false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TankConfiguratorSummaryDisplay::warningBannerText(c.messages, c.append, error), QString::fromUtf8(c.expected)) << c.expected;
}
