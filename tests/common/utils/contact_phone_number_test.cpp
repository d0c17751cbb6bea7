#include "common/utils/contact_phone_number.h"

#include "common/constants/contact_phone_constants.h"

#include <gtest/gtest.h>

using namespace quorvalin;

// What is stored for typed text, whether it passes validation, and how the stored text shows.
TEST(ContactPhoneNumberTest, TypedNumbersAreStoredInE164WhenValidAndAsTypedOtherwise)
{
    const struct {
        const char *typed;
        const char *country;
        const char *stored;
        bool valid;
        const char *display;    // of the stored text
        const char *nationalInput; // of the stored text, for the field's country
    } cases[] = {
        {"", "TR", "", true, "", ""},
        {"   ", "TR", "", true, "", ""},
        {"0532 123 45 67", "TR", "+905321234567", true, "+90 532 123 45 67", "532 123 45 67"},
        {" 5321234567 ", "TR", "+905321234567", true, "+90 532 123 45 67", "532 123 45 67"},
        {"(0212) 123 45 67", "TR", "+902121234567", true, "+90 212 123 45 67", "212 123 45 67"},
        {"030 123456", "DE", "+4930123456", true, "+49 30 123456", "30 123456"},
        {"020 7946 0958", "GB", "+442079460958", true, "+44 20 7946 0958", "20 7946 0958"},
        {"06 1234 5678", "IT", "+390612345678", true, "+39 06 1234 5678", "06 1234 5678"},
        {"+49 30 123456", "TR", "+4930123456", true, "+49 30 123456", "30 123456"},
        {" 123 ", "TR", "123", false, "+90 123", "123"},
        // Invalid for Türkiye, but a stored text without "+" is read in the first country it fits.
        {" 12345 ", "TR", "12345", false, "+43 1 2345", "1 2345"},
        {"call me", "TR", "call me", false, "call me", "call me"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString stored = ContactPhoneNumber::normalizeInputToE164(QString::fromUtf8(c.typed), c.country);
        EXPECT_EQ(stored, QString::fromUtf8(c.stored));
        const std::optional<QString> error = ContactPhoneNumber::validateOptional(QString::fromUtf8(c.typed), c.country);
        EXPECT_EQ(error, c.valid ? std::nullopt : std::optional<QString>("create_offer_phone_format_error"));
        EXPECT_EQ(ContactPhoneNumber::formatForDisplay(stored), QString::fromUtf8(c.display));
        EXPECT_EQ(ContactPhoneNumber::formatForNationalInput(stored, c.country), QString::fromUtf8(c.nationalInput));
    }
    EXPECT_EQ(ContactPhoneNumber::validateOptional(std::nullopt, "TR"), std::nullopt);
}

// A stored text without "+" belongs to the first country of the table whose numbers it fits.
TEST(ContactPhoneNumberTest, AStoredNumberTakesTheFirstFittingCountryInTableOrder)
{
    const struct {
        const char *stored;
        const char *country;
    } cases[] = {
        {"2121234567", "TR"},  // fits Türkiye and Germany: Türkiye comes first
        {"5321234567", "TR"},  // fits Türkiye and Germany
        {"030123456", "DE"},   // not Turkish; Germany is the first that fits
        {"2025550143", "DE"},  // a US number that Germany, earlier in the table, also accepts
        {"+1 202 555 0143", "US"},
        {"+44 20 7946 0958", "GB"},
        {"+90 12345", "TR"},   // readable but not valid
        {"call me", "TR"},     // unreadable
        {"", "TR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ContactPhoneNumber::resolveCountryForStored(QString::fromUtf8(c.stored)), c.country);
    }
    const std::optional<ParsedContactPhone> parsed = ContactPhoneNumber::tryParseStored(" 2121234567 ");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, (ParsedContactPhone{"TR", "90", "2121234567"}));
    EXPECT_TRUE(ContactPhoneNumber::isValid(*parsed));
    EXPECT_EQ(ContactPhoneNumber::toE164(*parsed), "+902121234567");
}

TEST(ContactPhoneNumberTest, ParsingReadsPlusTextsByCallingCodeAndOthersForTheCountry)
{
    EXPECT_EQ(ContactPhoneNumber::tryParse("+49 30 123456", "TR"), (ParsedContactPhone{"DE", "49", "30123456"}));
    EXPECT_EQ(ContactPhoneNumber::tryParse("030 123456", "DE"), (ParsedContactPhone{"DE", "49", "30123456"}));
    EXPECT_EQ(ContactPhoneNumber::tryParse("0532 123 45 67"), (ParsedContactPhone{"TR", "90", "5321234567"}));
    // Validity is not checked by a parse.
    EXPECT_EQ(ContactPhoneNumber::tryParse("532", "TR"), (ParsedContactPhone{"TR", "90", "532"}));
    EXPECT_EQ(ContactPhoneNumber::tryParse("  ", "TR"), std::nullopt);
    EXPECT_EQ(ContactPhoneNumber::tryParse("x", "TR"), std::nullopt);
    EXPECT_EQ(ContactPhoneNumber::tryParse("+999 12", "TR"), std::nullopt) << "no such calling code";
}

TEST(ContactPhoneNumberTest, TypingIsFormattedNationallyWithoutTheTrunkPrefix)
{
    const struct {
        const char *typed;
        const char *country;
        const char *shown;
    } cases[] = {
        {"", "TR", ""},
        {"05321234567", "TR", "532 123 45 67"},
        {"02121234567", "TR", "212 123 45 67"},
        {"+90 532 1234567", "DE", "532 123 45 67"},
        {"030123456", "DE", "30 123456"},
        {"532", "TR", "532"},
        // The library reads nothing yet: bare digits, without one leading 0.
        {"5", "TR", "5"},
        {"0", "TR", "0"},
        // Too short for the library to take the trunk 0 off: it keeps it in the number, which
        // counts as not read, so the 0 goes as for bare digits.
        {"0212", "TR", "212"},
        {"053", "TR", "53"},
        {"0532 12", "TR", "532 12"},
        {"030", "DE", "30"},
        // Italian numbers begin with their 0: it is no trunk prefix.
        {"06", "IT", "06"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ContactPhoneNumber::formatPartialNationalInput(QString::fromUtf8(c.typed), c.country), QString::fromUtf8(c.shown));
    }
}

TEST(ContactPhoneNumberTest, CountryConstantsComeFromTheLibrary)
{
    EXPECT_EQ(ContactPhoneConstants::dialCode("TR"), "90");
    EXPECT_EQ(ContactPhoneConstants::dialCode("de"), "49");
    EXPECT_EQ(ContactPhoneConstants::dialCode("AE"), "971");
    EXPECT_EQ(ContactPhoneConstants::dialCode("XX"), "");
    EXPECT_EQ(ContactPhoneConstants::countryNameKey("GB"), "contact_phone_country_gb");
}

// Long pastes go through the as-you-type formatter only as far as it can lay a number out; the
// rest is appended as typed, as the formatter itself would.
TEST(ContactPhoneNumberTest, ALongPasteIsFormattedLikeAShortOneThenKeptAsTyped)
{
    const QString fives(100000, QLatin1Char('5'));
    const struct {
        const char *name;
        QString typed;
        const char *country;
        QString shown;
    } cases[] = {
        {"digits only", fives, "TR", fives},
        {"digits among words", QStringLiteral("tel ") + fives + QStringLiteral(" ext"), "DE", fives},
        // One leading 0 goes; "00" then reads as the international prefix, set apart.
        {"international prefix", QStringLiteral("0000480") + fives, "TR", QStringLiteral("00 0480") + fives},
        {"plus and too many digits", QStringLiteral("+49") + fives, "TR", QStringLiteral("49") + fives},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ContactPhoneNumber::formatPartialNationalInput(c.typed, c.country), c.shown);
    }
}
