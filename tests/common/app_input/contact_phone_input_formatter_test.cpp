/*
 * Runs raw edits through a phone field formatter and compares both the text it installs and the
 * pasted international number it reports. The table test builds a fresh formatter for each row and
 * watches two channels at once, a plain callback and a Qt signal, which have to agree. The
 * remaining tests keep one formatter over several edits, to show that its country can be switched
 * in place and that 200000 digits pass through whole.
 */
#include "common/app_input/contact_phone_input_formatter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace quorvalin;

namespace {

// A null `reported` demands silence on both channels, not merely an empty country.
struct PhoneEditCase {
    const char *name;
    const char *country;
    const char *edited;
    const char *installed;
    // The country a pasted international number reported, if any.
    const char *reported;
};

class ContactPhoneInputFormatterTable : public ::testing::TestWithParam<PhoneEditCase> {};

} // namespace

TEST_P(ContactPhoneInputFormatterTable, formatsTheEditAndReportsPastedInternationalNumbers)
{
    const PhoneEditCase &c = GetParam();
    ContactPhoneInputFormatter formatter;
    formatter.setCountry(QString::fromUtf8(c.country));
    std::vector<ParsedContactPhone> reported;
    formatter.onInternationalNumber = [&](const ParsedContactPhone &number) { reported.push_back(number); };
    QSignalSpy signalled(&formatter, &ContactPhoneInputFormatter::internationalNumber);

    // The caret sits anywhere in the edited value; the result has it at its end.
    const TextEditValue edited{QString::fromUtf8(c.edited), 1, 1};
    // The old value is empty in every row, so even a "typed" number arrives as one whole edit.
    const TextEditValue result = formatter.formatEditUpdate(TextEditValue(), edited);

    EXPECT_EQ(result, TextEditValue::withCaretAtEnd(QString::fromUtf8(c.installed)));
    if (c.reported) {
        // ASSERT rather than EXPECT: front() below would be undefined on an empty vector.
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported.front().country, QString::fromUtf8(c.reported));
        ASSERT_EQ(signalled.size(), 1);
        EXPECT_EQ(signalled.front().at(0).toString(), QString::fromUtf8(c.reported));
        // The signal's second argument has to be the same national number that the callback
        // received in its record.
        EXPECT_EQ(signalled.front().at(1).toString(), reported.front().nationalNumber);
    } else {
        EXPECT_TRUE(reported.empty());
        EXPECT_EQ(signalled.size(), 0);
    }
}

// "+49 30 123456" in a Turkish field installs "30 123456" and reports DE, and a number of the
// field's own country is reported too. "+999 12" matches no calling code, so it counts as typed
// text: the plus goes, "99912" stays and nothing is reported.
INSTANTIATE_TEST_SUITE_P(
    Examples, ContactPhoneInputFormatterTable,
    ::testing::Values(
        PhoneEditCase{"turkish_mobile_typed_with_trunk_zero", "TR", "05321234567", "532 123 45 67", nullptr},
        PhoneEditCase{"german_number_typed_for_germany", "DE", "030123456", "30 123456", nullptr},
        PhoneEditCase{"german_number_pasted_into_turkish_field", "TR", "+49 30 123456", "30 123456", "DE"},
        PhoneEditCase{"pasted_with_blanks_around", "TR", "  +44 20 7946 0958 ", "20 7946 0958", "GB"},
        PhoneEditCase{"same_country_pasted", "TR", "+90 532 123 45 67", "532 123 45 67", "TR"},
        PhoneEditCase{"unknown_calling_code_is_typed_text", "TR", "+999 12", "99912", nullptr},
        PhoneEditCase{"lone_plus", "TR", "+", "", nullptr},
        PhoneEditCase{"letters_only", "TR", "call me", "", nullptr},
        PhoneEditCase{"blank", "TR", "   ", "", nullptr},
        PhoneEditCase{"other_scripts_without_digits", "TR", "\xe9\x9b\xbb\xe8\xa9\xb1 \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xf0\x9f\x93\x9e", "", nullptr}),
    [](const ::testing::TestParamInfo<PhoneEditCase> &info) { return std::string(info.param.name); });

TEST(ContactPhoneInputFormatterTest, aCountryChangedInPlaceFormatsTheNextEdit)
{
    ContactPhoneInputFormatter formatter;
    QSignalSpy changed(&formatter, &ContactPhoneInputFormatter::countryChanged);
    EXPECT_EQ(formatter.country(), "TR");
    // TR is the starting country here, and the expected text is computed by the shared number
    // formatter instead of being written out.
    EXPECT_EQ(formatter.formatEditUpdate({}, TextEditValue::withCaretAtEnd("030123456")).text,
              ContactPhoneNumber::formatPartialNationalInput("030123456", "TR"));
    formatter.setCountry("DE");
    // Setting the country already held must not emit again, so the spy still counts one change.
    formatter.setCountry("DE");
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(formatter.formatEditUpdate({}, TextEditValue::withCaretAtEnd("030123456")).text, "30 123456");
}

// A paste of any length ends with the digits kept; nothing throws.
TEST(ContactPhoneInputFormatterTest, aVeryLongPasteKeepsItsDigits)
{
    ContactPhoneInputFormatter formatter;
    const QString digits(200000, QLatin1Char('5'));
    const QString pasted = QStringLiteral("Tel: ") + digits + QStringLiteral(" (office) \u260E");
    const TextEditValue result = formatter.formatEditUpdate({}, TextEditValue::withCaretAtEnd(pasted));
    // The label, the brackets and the telephone sign go, and the digits come back without any
    // grouping.
    EXPECT_EQ(result, TextEditValue::withCaretAtEnd(digits));

    // A leading plus makes no difference at this length: it is dropped and the digits stay
    // ungrouped.
    const QString international = QStringLiteral("+") + digits;
    EXPECT_EQ(formatter.formatEditUpdate({}, TextEditValue::withCaretAtEnd(international)).text, digits);
}
