/*
 * Pins how a material quantity becomes text: its rounding, its digit grouping and the unit that
 * follows it. A name is matched to a translation key in the current interface language, the key
 * gives a unit key, and the unit key gives a label in the number language. The climbing ladder and
 * the level hose keep two decimals, while the other materials tested here round up to whole
 * numbers. The fixture sets English before each test and clears it afterwards.
 */
#include "features/calculator/utils/bom_quantity_display.h"

#include "core/utils/translation_language.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace quorvalin;

namespace {

class BomQuantityDisplayTest : public ::testing::Test {
protected:
    // English names in the tables resolve to keys just while English is the interface language; a
    // test that needs another language sets it itself.
    void SetUp() override { TranslationLanguage::set(QStringLiteral("en")); }
    // Runs after a failed test too, so a language changed inside a test does not leak into the
    // next suite.
    void TearDown() override { TranslationLanguage::set(QString()); }
};

} // namespace

// Rounding is upward and not to the nearest, so 2.01 posts become 3 and 1234.2 becomes 1.235 in
// Turkish digits. Zero, negative and NaN input give a plain 0 even on fractional lines, which is
// why a ladder of 0 reads 0 while one of 2 reads 2.00.
TEST_F(BomQuantityDisplayTest, QuantitiesRoundUpUnlessTheLineIsFractional)
{
    const std::optional<QString> noKey;
    const std::optional<QString> noName;
    const struct {
        const char *name;
        const char *language;
        double quantity;
        std::optional<QString> key;
        std::optional<QString> material;
        const char *expected;
    } cases[] = {
        {"zero", "en", 0, noKey, QStringLiteral("Corner Posts"), "0"},
        {"zero ladder", "en", 0, QStringLiteral("bom_item_tirmanma_merdiveni"), noName, "0"},
        {"negative", "tr", -3.5, noKey, QStringLiteral("Level Hose"), "0"},
        {"not a number", "en", std::numeric_limits<double>::quiet_NaN(), noKey, noName, "0"},
        {"a hair over two posts", "en", 2.01, noKey, QStringLiteral("Corner Posts"), "3"},
        {"whole count stays", "en", 16, noKey, QStringLiteral("Corner Posts"), "16"},
        {"tension sheet metres", "de", 12.3, noKey, QStringLiteral("Tension Sheet"), "13"},
        {"grouped thousands", "tr", 1234.2, noKey, noName, "1.235"},
        {"ladder by key", "en", 3.24, QStringLiteral("bom_item_tirmanma_merdiveni"), noName, "3.24"},
        {"hose by key, Turkish", "tr", 3.25, QStringLiteral("bom_item_seviye_hortumu"), noName, "3,25"},
        {"hose by name, German", "de", 3.25, noKey, QStringLiteral("Level Hose"), "3,25"},
        {"ladder by name, whole", "en", 2, noKey, QStringLiteral("Climbing Ladder"), "2.00"},
        {"another key", "en", 3.25, QStringLiteral("bom_item_silikon"), noName, "4"},
        {"name in another language", "en", 3.25, noKey, QStringLiteral("Seviye Hortumu"), "4"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(BomQuantityDisplay::format(QString::fromLatin1(c.language), c.quantity, c.key, c.material),
                  QString::fromLatin1(c.expected))
            << c.name;
    }
}

// Either argument is enough to make a line fractional. A key that is not fractional does not
// settle the matter, since the ladder's name still counts beside the silicone key.
TEST_F(BomQuantityDisplayTest, FractionalTestTakesTheKeyFirstThenTheName)
{
    EXPECT_TRUE(BomQuantityDisplay::usesFractionalQuantity(std::nullopt, QStringLiteral("bom_item_seviye_hortumu")));
    EXPECT_TRUE(BomQuantityDisplay::usesFractionalQuantity(QStringLiteral("Silicone"), QStringLiteral("bom_item_tirmanma_merdiveni")));
    EXPECT_TRUE(BomQuantityDisplay::usesFractionalQuantity(QStringLiteral("Climbing Ladder"), QStringLiteral("bom_item_silikon")));
    EXPECT_FALSE(BomQuantityDisplay::usesFractionalQuantity(std::nullopt, QStringLiteral("bom_item_silikon")));
    EXPECT_FALSE(BomQuantityDisplay::usesFractionalQuantity(std::nullopt, std::nullopt));
    EXPECT_FALSE(BomQuantityDisplay::usesFractionalQuantity(QString(), std::nullopt));
    // The same name changes its answer with the interface language, so a name written in one
    // language is no longer recognised after a switch to another.
    TranslationLanguage::set(QStringLiteral("tr"));
    EXPECT_TRUE(BomQuantityDisplay::usesFractionalQuantity(QStringLiteral("Tırmanma Merdiveni")));
    EXPECT_FALSE(BomQuantityDisplay::usesFractionalQuantity(QStringLiteral("Climbing Ladder")));
}

TEST_F(BomQuantityDisplayTest, NamesResolveToKeysAndUnits)
{
    const struct {
        const char *name;
        std::optional<QString> key;
        const char *unit;
    } cases[] = {
        {"Full Module 3.Layer", QStringLiteral("bom_item_tam_modul_3_kat"), "adet"},
        {"Half Module 4.Layer", QStringLiteral("bom_item_yarim_modul_4_kat"), "adet"},
        {"Base Sheet", QStringLiteral("bom_item_taban_saci"), "adet"},
        {"Tension Sheet", QStringLiteral("bom_item_gergi_saci"), "m"},
        {"Inner Tension Sheet", QStringLiteral("bom_item_ara_gergi_saci"), "m"},
        {"Climbing Ladder", QStringLiteral("bom_item_tirmanma_merdiveni"), "m"},
        {"EPDM Strip 5x40 mm", QStringLiteral("bom_item_epdm_conta_5x40"), "m"},
        {"Stainless Bolt & Nut", QStringLiteral("bom_item_bolt_stainless"), "takim"},
        {"Galvanized Bolt & Nut", QStringLiteral("bom_item_bolt_galvanized"), "takim"},
        {"Fittings", QStringLiteral("bom_item_fittings"), "takim"},
        {"Level Hose", QStringLiteral("bom_item_seviye_hortumu"), "m"},
        {"Welding Wire", QStringLiteral("bom_item_kaynak_teli"), "adet"},
        {"Transport", QStringLiteral("bom_item_nakliye"), "adet"},
        {"Assembly Bonus", QStringLiteral("bom_item_montaj_primi"), "adet"},
        {"Bolt + Nut", std::nullopt, "adet"},
        {"", std::nullopt, "adet"},
    };
    for (const auto &c : cases) {
        // The key found here is passed on, absent or not, so the second check covers the whole
        // path from name to unit. Bolt + Nut has no key and falls back to adet, although the
        // stainless and galvanized sets give takim.
        const std::optional<QString> key = BomQuantityDisplay::translationKeyForName(QString::fromUtf8(c.name));
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(BomQuantityDisplay::unitKeyForTranslationKey(key), QString::fromLatin1(c.unit)) << c.name;
    }
    EXPECT_EQ(BomQuantityDisplay::unitKeyForTranslationKey(QStringLiteral("bom_item_yarim_modul_9_kat")), "adet");
    EXPECT_EQ(BomQuantityDisplay::unitKeyForTranslationKey(QStringLiteral("bom_item_unknown")), "adet");
}

// Two lookups use two languages: Paslanmaz Cıvata & Somun is recognised with Turkish as the
// interface language, and its takim unit is then written Set for German numbers.
TEST_F(BomQuantityDisplayTest, UnitLabelsComeFromTheNumberLanguage)
{
    const struct {
        const char *uiLanguage;
        const char *numberLanguage;
        const char *material;
        const char *label;
    } cases[] = {
        {"en", "en", "Bolt + Nut", "Pcs"},
        {"en", "en", "Stainless Bolt & Nut", "Set"},
        {"en", "en", "Tension Sheet", "m"},
        // English names, Turkish numbers: Turkish units.
        {"en", "tr", "Corner Posts", "Adet"},
        {"en", "tr", "Level Hose", "m"},
        {"en", "tr", "Galvanized Bolt & Nut", "Tk"},
        {"tr", "de", "Paslanmaz Cıvata & Somun", "Set"},
        {"tr", "de", "Silikon", "Stk"},
        // A number language the table lacks: the unit key itself.
        {"en", "fr", "Fittings", "takim"},
    };
    for (const auto &c : cases) {
        TranslationLanguage::set(QString::fromLatin1(c.uiLanguage));
        EXPECT_EQ(BomQuantityDisplay::unitLabel(QString::fromLatin1(c.numberLanguage), QString::fromUtf8(c.material)),
                  QString::fromUtf8(c.label))
            << c.material << " " << c.numberLanguage;
    }
}

TEST_F(BomQuantityDisplayTest, QuantityWithUnitUsesTheNameForBoth)
{
    // Metres do not imply decimals: the tension sheet is measured in m yet 12.3 rounds up to 13,
    // while the hose keeps 2,50.
    EXPECT_EQ(BomQuantityDisplay::formatWithUnit("en", "Tension Sheet", 12.3), "13 m");
    EXPECT_EQ(BomQuantityDisplay::formatWithUnit("tr", "Level Hose", 2.5), "2,50 m");
    EXPECT_EQ(BomQuantityDisplay::formatWithUnit("tr", "Galvanized Bolt & Nut", 864), "864 Tk");
    EXPECT_EQ(BomQuantityDisplay::formatWithUnit("en", "Half Module 1.Layer", 0), "0 Pcs");
}
