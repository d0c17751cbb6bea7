/*
 * Checks the small text filters behind number fields, file names and email addresses. They take a
 * string and return a verdict or a new string, without state or order between calls. Number input
 * is judged by its characters, file names are cleaned and then cut to a byte limit, and addresses
 * are matched against a narrow ASCII pattern.
 */
#include "core/utils/text_parsing_helpers.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(TextParsingHelpersTest, numericInputAndGrouping)
{
    EXPECT_TRUE(TextParsingHelpers::isLocalizedNumericInput(QStringLiteral("-1.234,5")));
    // This is a test of characters, not of meaning: a text that is no number still passes, so a
    // caller has to parse it as well.
    EXPECT_TRUE(TextParsingHelpers::isLocalizedNumericInput(QStringLiteral(",.")));
    EXPECT_FALSE(TextParsingHelpers::isLocalizedNumericInput(QString()));
    EXPECT_FALSE(TextParsingHelpers::isLocalizedNumericInput(QStringLiteral("1-2")));
    EXPECT_FALSE(TextParsingHelpers::isLocalizedNumericInput(QStringLiteral("1 2")));
    EXPECT_FALSE(TextParsingHelpers::isLocalizedNumericInput(QStringLiteral("١٢"))); // non-ASCII digits

    struct Case {
        const char *text;
        const char *grouped;
    };
    // Groups are counted from the right and the minus is not a digit, so "-123" gets no separator.
    // Leading zeros are kept and counted: "0012" becomes "0.012".
    const Case cases[] = {
        {"", ""}, {"-", "-"}, {"1", "1"}, {"123", "123"}, {"1234", "1.234"}, {"123456", "123.456"},
        {"1234567", "1.234.567"}, {"-1234", "-1.234"}, {"-123", "-123"}, {"0012", "0.012"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextParsingHelpers::formatIntegerThousands(QLatin1String(c.text), QLatin1Char('.')),
                  QLatin1String(c.grouped))
            << c.text;
    EXPECT_EQ(TextParsingHelpers::digitsOnly(QStringLiteral("+90 (532) 12-34")), QStringLiteral("905321234"));
    // The minus goes too, because nothing but digits and the listed characters is kept.
    EXPECT_EQ(TextParsingHelpers::keepDigitsAnd(QStringLiteral("-1.2,3a"), QStringLiteral(",")), QStringLiteral("12,3"));
}

// Characters not allowed in file names turn into blanks, then runs of blanks shrink to one and
// leading points and blanks are removed. So "../../etc/passwd" ends as "etc passwd". A name with
// nothing left gives an empty string, which callers must expect.
TEST(TextParsingHelpersTest, sanitizesFileNames)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    // The literal with control characters is split because a hex escape takes in every hex digit
    // that follows, and b and c are hex digits.
    const Case cases[] = {
        {"Teklif: A/B C?", "Teklif A B C"},
        {"\\/:*?\"<>|", ""},
        {"  Çelik   Depo \t\r\n 2024  ", "Çelik Depo 2024"},
        {"a\x01" "b\x7f" "c", "abc"},       // control characters go
        {"Ali\tVeli\nAŞ", "Ali Veli AŞ"},
        {"../../etc/passwd", "etc passwd"}, // no way out of the folder
        {"..", ""},
        {".hidden", "hidden"},
        {". . name", "name"},
        {"Offer 12.pdf", "Offer 12.pdf"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextParsingHelpers::sanitizeFileName(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

// The limit counts UTF-8 bytes, not characters, and is 255 unless the caller passes a smaller one.
TEST(TextParsingHelpersTest, fileNamesAreCutAtACharacterBoundary)
{
    const QString ascii(300, QLatin1Char('a'));
    EXPECT_EQ(TextParsingHelpers::sanitizeFileName(ascii).size(), 255);
    EXPECT_EQ(TextParsingHelpers::sanitizeFileName(ascii, 251).size(), 251);

    // "ş" takes two bytes: 127 of them fit in 255 bytes, never half of one.
    const QString turkish = QString(200, QChar(0x015F));
    // 127 letters make 254 bytes; one more would need 256.
    const QString cut = TextParsingHelpers::sanitizeFileName(turkish);
    EXPECT_EQ(cut.toUtf8().size(), 254);
    EXPECT_EQ(cut, QString(127, QChar(0x015F)));

    // A character outside the basic plane (4 bytes, two UTF-16 units) is kept or dropped whole.
    const QString emoji = QStringLiteral("a") + QString::fromUtf8("\xF0\x9F\x98\x80").repeated(100);
    // One byte for the a and 63 times 4 for the emoji make 253; a 64th would reach 257.
    const QString emojiCut = TextParsingHelpers::sanitizeFileName(emoji);
    EXPECT_EQ(emojiCut.toUtf8().size(), 253);
    EXPECT_FALSE(emojiCut.back().isHighSurrogate());

    // A cut that ends on a blank leaves no trailing blank.
    EXPECT_EQ(TextParsingHelpers::sanitizeFileName(QString(254, QLatin1Char('a')) + QStringLiteral(" b")),
              QString(254, QLatin1Char('a')));
}

// The last part of the domain needs two to four letters, so "c" and "comtr" fail. Repeated or
// outer points before the @ are accepted, a plus sign is not, and blanks are not trimmed first.
TEST(TextParsingHelpersTest, checksEmailAddresses)
{
    struct Case {
        const char *address;
        bool valid;
    };
    const Case cases[] = {
        {"a@b.co", true},
        {"ayse.yilmaz@firma.com.tr", true},
        {"a..b@firma.info", true},
        {"first_last-1@mail-server.de", true},
        {".a.@b.com", true},
        {"a+tag@firma.com", false},
        {"a b@firma.com", false},
        {"@firma.com", false},
        {"a@firmacom", false},
        {"a@firma.c", false},
        {"a@firma.comtr", false},
        {"a@b@firma.com", false},
        {"a@", false},
        {"", false},
        {" a@b.co", false},
        {"a@b_c.com", false},
        {"ayşe@firma.com", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextParsingHelpers::isValidEmail(QString::fromUtf8(c.address)), c.valid) << c.address;

    // "@firma.com" adds 10 characters, so 244 letters reach the longest accepted length of 254,
    // and one more letter goes past it.
    const QString longLocal(244, QLatin1Char('a'));
    EXPECT_TRUE(TextParsingHelpers::isValidEmail(longLocal + QStringLiteral("@firma.com")));  // 254
    EXPECT_FALSE(TextParsingHelpers::isValidEmail(longLocal + QStringLiteral("a@firma.com"))); // 255
}
