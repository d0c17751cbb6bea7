/*
 * Checks how label keys become text in the current language, and how Turkish, English and German
 * texts are upper-cased, lower-cased and title-cased. The fixture installs a small table and a
 * starting language in process-wide state; a test then picks a language through set or setSource,
 * and translate reads table and language when called. The plain casing tests hand text and
 * language straight to the helper and need none of that state. The two normalizedCapitalWords
 * tests outside the fixture use the current language, so they set it themselves and leave it at
 * English for whatever runs next.
 */
#include "core/utils/label_translation.h"

#include "core/utils/text_table.h"
#include "core/utils/translation_language.h"
#include "support/debug_log_capture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quorvalin;

namespace {

// Gives the lookup tests a known table and language. Both are global, so what SetUp installs has
// to be taken out again, or the tests that follow would see this table.
class LabelTranslationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each row is a key followed by its Turkish, English and German text, split by tabs. There
        // is no French column, which the test for a lacking language depends on. The texts of
        // tax_label are in lower case so that title casing has work to do.
        auto table = std::make_shared<TextTable>(TextTable::parse(
            {{QStringLiteral("fixture.tsv"),
              QByteArray("error_dialog_title\tBir Hata Oluştu\tAn Error Occurred\tEin Fehler ist aufgetreten\n"
                         "tax_label\ttoplam kdv dahil\ttotal incl. vat\tgesamt inkl. mwst.\n"
                         "exchange_rates_last_updated\tSon güncelleme: {time}\tLast updated: {time}\tZuletzt aktualisiert: {time}\n")}}));
        TextTable::setCurrentForTests(table);
        TranslationLanguage::set(QStringLiteral("en"));
    }
    void TearDown() override
    {
        // Takes the fixture's table out of the global slot again.
        TextTable::setCurrentForTests(nullptr);
        // A source may capture a test's local variables by reference, and those are gone once the
        // test body has returned, so no later lookup may still call it.
        TranslationLanguage::setSource(nullptr);
        TranslationLanguage::set(QStringLiteral("en"));
    }
};

} // namespace

// The region may follow an underscore or a hyphen and plays no part: de_CH reads the German
// column, tr-TR the Turkish one.
TEST_F(LabelTranslationTest, looksUpTheCurrentLanguageAndIgnoresTheRegion)
{
    struct Case {
        const char *locale;
        const char *expected;
    };
    const Case cases[] = {
        {"en", "An Error Occurred"},
        {"tr", "Bir Hata Oluştu"},
        {"de_CH", "Ein Fehler ist aufgetreten"},
        {"tr-TR", "Bir Hata Oluştu"},
        {"", "An Error Occurred"}, // unset: English
    };
    for (const Case &c : cases) {
        TranslationLanguage::set(QString::fromUtf8(c.locale));
        EXPECT_EQ(translate(QStringLiteral("error_dialog_title")), QString::fromUtf8(c.expected)) << c.locale;
    }
    // Placeholders are left for the caller.
    EXPECT_EQ(translate(QStringLiteral("exchange_rates_last_updated")), QStringLiteral("Last updated: {time}"));
}

// The lambda returns the local variable by reference capture, so changing that variable is enough
// to change the language. An implementation that remembered the first answer would still give
// Turkish at the second lookup.
TEST_F(LabelTranslationTest, languageSourceIsReadAtEveryLookup)
{
    QString locale = QStringLiteral("tr_TR");
    // The source wins over the English that SetUp stored before.
    TranslationLanguage::setSource([&] { return locale; });
    EXPECT_EQ(translate(QStringLiteral("error_dialog_title")), QStringLiteral("Bir Hata Oluştu"));
    locale = QStringLiteral("de");
    EXPECT_EQ(translate(QStringLiteral("error_dialog_title")), QStringLiteral("Ein Fehler ist aufgetreten"));
}

// A key without a row is not an exception but an empty text. The same miss twice must give two log
// lines, so misses are not collected or reported once; the whole list is compared, and an
// additional line would fail too.
TEST_F(LabelTranslationTest, missingKeyGivesEmptyTextAndOneLogLinePerCall)
{
    test::DebugLogCapture log;
    // A null and an empty QString compare equal, so these checks do not tell the two apart.
    EXPECT_EQ(translate(QStringLiteral("no_such_key")), QString());
    EXPECT_EQ(translate(QStringLiteral("no_such_key")), QString());
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("Translation not found: 'no_such_key'"),
                                        QStringLiteral("Translation not found: 'no_such_key'")}));
}

// With a language that has no column, even a key without a row logs nothing, although the same key
// is logged when the language is English. The missing column therefore decides before the missing
// key is reported.
TEST_F(LabelTranslationTest, languageTheTableLacksGivesEmptyTextSilently)
{
    test::DebugLogCapture log;
    TranslationLanguage::set(QStringLiteral("fr"));
    EXPECT_EQ(translate(QStringLiteral("error_dialog_title")), QString());
    EXPECT_EQ(translate(QStringLiteral("no_such_key")), QString());
    EXPECT_TRUE(log.lines().isEmpty());
}

// An exception thrown by the language source must not reach the caller of translate. The log line
// names the key and leaves out the exception's own message.
TEST_F(LabelTranslationTest, failureWhileLookingUpGivesEmptyTextAndItsLogLine)
{
    test::DebugLogCapture log;
    TranslationLanguage::setSource([]() -> QString { throw std::runtime_error("settings not ready"); });
    EXPECT_EQ(translate(QStringLiteral("error_dialog_title")), QString());
    // Compared right after the first lookup, because the calls below read the failing source again
    // and their log lines are not part of this check.
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Translation error for key: 'error_dialog_title'")});
    EXPECT_EQ(LabelTranslation::translateUpper(QStringLiteral("error_dialog_title")), QString());
    // Casing goes on without a readable language and does not use the Turkish rules: the first
    // letter becomes a plain I, not İ.
    EXPECT_EQ(LabelTranslation::normalizedCapitalWords(QStringLiteral("istanbul  izmir")), QStringLiteral("Istanbul Izmir"));
}

// Translation and casing take the same current language. For tax_label, "kdv", "vat" and "mwst."
// come out as KDV, VAT and MwSt., while the other words just get a capital first letter.
TEST_F(LabelTranslationTest, upperAndTitleCaseFollowTheCurrentLanguage)
{
    TranslationLanguage::set(QStringLiteral("tr"));
    EXPECT_EQ(LabelTranslation::translateUpper(QStringLiteral("error_dialog_title")), QStringLiteral("BİR HATA OLUŞTU"));
    EXPECT_EQ(LabelTranslation::translateTitleCase(QStringLiteral("tax_label")), QStringLiteral("Toplam KDV Dahil"));
    // The outer blanks go and the run of blanks with a tab becomes one blank; under Turkish rules
    // each leading i is raised to İ.
    EXPECT_EQ(LabelTranslation::normalizedCapitalWords(QStringLiteral("  istanbul \t  izmir ")), QStringLiteral("İstanbul İzmir"));
    TranslationLanguage::set(QStringLiteral("en"));
    EXPECT_EQ(LabelTranslation::translateUpper(QStringLiteral("error_dialog_title")), QStringLiteral("AN ERROR OCCURRED"));
    EXPECT_EQ(LabelTranslation::translateTitleCase(QStringLiteral("tax_label")), QStringLiteral("Total Incl. VAT"));
    TranslationLanguage::set(QStringLiteral("de"));
    EXPECT_EQ(LabelTranslation::translateTitleCase(QStringLiteral("tax_label")), QStringLiteral("Gesamt Inkl. MwSt."));
    EXPECT_EQ(LabelTranslation::normalizedCapitalWords(QStringLiteral("istanbul  izmir")), QStringLiteral("Istanbul Izmir"));
}

TEST(LabelTranslationCasingTest, upperAndLowerCase)
{
    struct Case {
        const char *text;
        const char *language;
        const char *upper;
        const char *lower;
    };
    // Turkish pairs i with İ and ı with I, so IŞIK lowers to ışık there but to işik in German.
    // Raising can lengthen the text, as ß becomes SS.
    const Case cases[] = {
        {"Bir Hata Oluştu", "tr", "BİR HATA OLUŞTU", "bir hata oluştu"},
        {"An Error Occurred", "en", "AN ERROR OCCURRED", "an error occurred"},
        {"IŞIK", "tr", "IŞIK", "ışık"},
        {"IŞIK", "de", "IŞIK", "işik"},
        {"İzmir ılık", "TR", "İZMİR ILIK", "izmir ılık"}, // language compared without case
        {"istanbul", "en", "ISTANBUL", "istanbul"},
        {"straße", "de", "STRASSE", "straße"},
        {"Çağrı Öğün Şükrü", "tr", "ÇAĞRI ÖĞÜN ŞÜKRÜ", "çağrı öğün şükrü"},
        {"", "tr", "", ""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString language = QString::fromUtf8(c.language);
        EXPECT_EQ(LabelTranslation::toUpperLocale(text, language), QString::fromUtf8(c.upper)) << c.text << " " << c.language;
        EXPECT_EQ(LabelTranslation::toLowerLocale(text, language), QString::fromUtf8(c.lower)) << c.text << " " << c.language;
    }
}

// Title casing raises the first letter of a word, lowers the rest and gives known abbreviations
// their fixed spelling. Unlike normalizedCapitalWords it keeps the blanks and tabs as they are.
TEST(LabelTranslationCasingTest, titleCase)
{
    struct Case {
        const char *text;
        const char *language;
        const char *expected;
    };
    // Words are split at blanks, not at hyphens: "kdv-dahil" is one word and becomes "Kdv-dahil",
    // without the abbreviation. Brackets or a final point around an abbreviation do not hide it.
    // VAT is also recognised when the language is Turkish or German.
    const Case cases[] = {
        {"istanbul izmir", "tr", "İstanbul İzmir"},
        {"istanbul izmir", "en", "Istanbul Izmir"},
        {"ISPARTA ILGAZ", "tr", "Isparta Ilgaz"},
        {"ISPARTA ILGAZ", "en", "Isparta Ilgaz"},
        {"toplam kdv dahil", "tr", "Toplam KDV Dahil"},
        {"vat", "tr", "VAT"},
        {"vat", "de", "VAT"},
        {"MWST", "de", "MwSt"},
        {"mwst.", "de", "MwSt."},
        {"(kdv)", "tr", "(KDV)"},
        {"kdv'ı", "tr", "KDV'ı"},
        {"kdv'li", "tr", "Kdv'li"},
        {"kdv-dahil", "tr", "Kdv-dahil"},
        {"two  blanks\tand tab", "en", "Two  Blanks\tAnd Tab"},
        {" leading", "en", " Leading"},
        {"", "en", ""},
        {"3 adet", "tr", "3 Adet"},
        {"çelik ünite", "tr", "Çelik Ünite"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LabelTranslation::toTitleCaseLocale(QString::fromUtf8(c.text), QString::fromUtf8(c.language)),
                  QString::fromUtf8(c.expected))
            << c.text << " " << c.language;
    }
}

// Casing never adds a combining mark: İ lowers to i and ı stays ı in every language, and a
// word with a Turkish-only letter keeps its letters when another language cases it.
TEST(LabelTranslationCasingTest, turkishAndGermanLettersInEveryLanguage)
{
    struct Case {
        const char *text;
        const char *language;
        const char *upper;
        const char *lower;
        const char *title;
    };
    // Letters found in the text can outweigh the language passed in. "Diyarbakır" in German raises
    // to DİYARBAKIR because of its ı. In "INTERNATIONAL İNŞAAT" the first word still lowers with
    // plain i, since lowering looks at each word by itself. Ş alone does not bring the dotless ı:
    // IŞIK lowers to işik in German.
    const Case cases[] = {
        {"İ", "tr", "İ", "i", "İ"},
        {"İ", "en", "İ", "i", "İ"},
        {"İ", "de", "İ", "i", "İ"},
        {"I", "tr", "I", "ı", "I"},
        {"I", "en", "I", "i", "I"},
        {"I", "de", "I", "i", "I"},
        {"ı", "tr", "I", "ı", "I"},
        {"ı", "en", "I", "ı", "I"},
        {"ı", "de", "I", "ı", "I"},
        {"i", "tr", "İ", "i", "İ"},
        {"i", "en", "I", "i", "I"},
        {"i", "de", "I", "i", "I"},
        {"Ş", "tr", "Ş", "ş", "Ş"},
        {"Ş", "en", "Ş", "ş", "Ş"},
        {"Ç", "de", "Ç", "ç", "Ç"},
        {"ß", "tr", "SS", "ß", "SS"},
        {"ß", "en", "SS", "ß", "SS"},
        {"ß", "de", "SS", "ß", "SS"},
        {"STRASSE straße", "de", "STRASSE STRASSE", "strasse straße", "Strasse Straße"},
        {"İSTANBUL SANAYİ", "tr", "İSTANBUL SANAYİ", "istanbul sanayi", "İstanbul Sanayi"},
        {"İSTANBUL SANAYİ", "en", "İSTANBUL SANAYİ", "istanbul sanayi", "İstanbul Sanayi"},
        {"İSTANBUL SANAYİ", "de", "İSTANBUL SANAYİ", "istanbul sanayi", "İstanbul Sanayi"},
        {"KOCAELİ", "en", "KOCAELİ", "kocaeli", "Kocaeli"},
        {"ÇAĞRI ŞİMŞEK", "en", "ÇAĞRI ŞİMŞEK", "çağrı şimşek", "Çağrı Şimşek"},
        {"Diyarbakır", "de", "DİYARBAKIR", "diyarbakır", "Diyarbakır"},
        // Raising follows the Turkish rules for the whole text; lowering only in Turkish words.
        {"Izmir İli", "en", "IZMİR İLİ", "izmir ili", "Izmir İli"},
        {"INTERNATIONAL İNŞAAT", "en", "INTERNATIONAL İNŞAAT", "international inşaat", "International İnşaat"},
        {"IŞIK", "de", "IŞIK", "işik", "Işik"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QString language = QString::fromUtf8(c.language);
        // The three results each start from the original text, not from one another, since casing
        // loses information: ß raised to SS does not come back when lowered.
        const QString upper = LabelTranslation::toUpperLocale(text, language);
        const QString lower = LabelTranslation::toLowerLocale(text, language);
        const QString title = LabelTranslation::toTitleCaseLocale(text, language);
        EXPECT_EQ(upper, QString::fromUtf8(c.upper)) << c.text << " " << c.language;
        EXPECT_EQ(lower, QString::fromUtf8(c.lower)) << c.text << " " << c.language;
        EXPECT_EQ(title, QString::fromUtf8(c.title)) << c.text << " " << c.language;
        // Unicode's full lower-case mapping turns İ into i followed by U+0307, which is easily
        // mistaken for a plain i on screen. This check names that cause directly in the failure
        // message.
        for (const QString &cased : {upper, lower, title})
            EXPECT_FALSE(cased.contains(QChar(0x0307))) << c.text << " " << c.language << ": a combining dot";
    }
}

// The language changes in the loop, yet the result must stay the same, because İ in the input
// marks the word as Turkish even under English or German.
TEST(LabelTranslationCasingTest, normalizedCapitalWordsKeepsTypedTurkishLettersInAnyInterfaceLanguage)
{
    for (const char *language : {"en", "de", "tr"}) {
        TranslationLanguage::set(QString::fromLatin1(language));
        EXPECT_EQ(LabelTranslation::normalizedCapitalWords(QStringLiteral(" İSTANBUL   SANAYİ ")), QStringLiteral("İstanbul Sanayi"))
            << language;
        EXPECT_EQ(LabelTranslation::normalizedCapitalWords(QStringLiteral("KOCAELİ")), QStringLiteral("Kocaeli")) << language;
    }
    // There is no TearDown here, so the test puts the language back itself.
    TranslationLanguage::set(QStringLiteral("en"));
}

// Line breaks and tabs count as blanks, alone or mixed, and a text of blanks alone ends up empty.
TEST(LabelTranslationCasingTest, normalizedCapitalWordsTrimsAndJoinsWithOneBlank)
{
    TranslationLanguage::set(QStringLiteral("en"));
    EXPECT_EQ(LabelTranslation::normalizedCapitalWords(QStringLiteral("  two  blanks\n\tnew   line ")),
              QStringLiteral("Two Blanks New Line"));
    EXPECT_EQ(LabelTranslation::normalizedCapitalWords(QStringLiteral("   ")), QString());
}
