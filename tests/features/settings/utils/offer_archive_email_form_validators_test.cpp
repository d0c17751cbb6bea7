/*
 * Runs two tables of cases for the archive e-mail settings: one through the field validators, the
 * other through the configuration comparison. Each validator row is run with the feature switched
 * on and again switched off, so a row lists only the result for the switched-on state. Each
 * comparison row edits a fresh copy of one reference configuration and checks the answer in both
 * directions. The row names end up in the gtest names, so they have to be unique within their
 * table and made of letters, digits or underscores.
 */
#include "features/settings/utils/offer_archive_email_config_equals.h"
#include "features/settings/utils/offer_archive_email_form_validators.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

namespace quorvalin {
namespace {

using Validator = std::function<std::optional<QString>(bool, const std::optional<QString> &)>;

// The text is optional because a missing value and a blank string are separate inputs, and the
// table covers both for each validator.
struct ArchiveValidatorCase {
    const char *name;
    Validator validate;
    std::optional<QString> text;
    // The key when switched on; switched off every text is accepted.
    std::optional<QString> expected;
};

// gtest finds this overload by argument-dependent lookup, so it has to stay in the namespace of
// the struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const ArchiveValidatorCase &c, std::ostream *out)
{
    *out << c.name;
}

// The validators return message keys rather than translated text, so these comparisons do not
// depend on the language in use.
const QString kArchiveEnterValue = QStringLiteral("please_enter_value");
const QString kArchiveInvalidPort = QStringLiteral("offer_archive_email_invalid_port");
const QString kArchiveInvalidEmail = QStringLiteral("invalid_email");

class OfferArchiveEmailValidatorTest : public ::testing::TestWithParam<ArchiveValidatorCase> {};

TEST_P(OfferArchiveEmailValidatorTest, GivesTheKeyWhenEnabledAndNothingWhenDisabled)
{
    // The reference stays valid for the whole test body because gtest owns the parameter.
    const ArchiveValidatorCase &c = GetParam();
    EXPECT_EQ(c.validate(true, c.text), c.expected);
    // The same text goes in again with the switch off. A validator that looked at the text before
    // the flag would still report "65536" here and fail.
    EXPECT_EQ(c.validate(false, c.text), std::nullopt);
}

// Wrapping the three functions in one std::function type lets a single table drive them all. A
// validator with other parameters would not fit this table.
const Validator kArchiveRequired = &OfferArchiveEmailFormValidators::requiredWhenEnabled;
const Validator kArchivePort = &OfferArchiveEmailFormValidators::validatePort;
const Validator kArchiveEmail = &OfferArchiveEmailFormValidators::validateEmail;

// The port rows pin both ends of the range: 1 and 65535 pass, 0 and 65536 fail. Blanks around the
// text are ignored, so " 587 " passes, while "58a" and "587.0" fail because the whole text must be
// an integer. The 23-digit row makes sure that a number too large for an integer is refused and
// does not wrap into the range. Blank text asks for a value instead of calling the value invalid.
INSTANTIATE_TEST_SUITE_P(
    Fields, OfferArchiveEmailValidatorTest,
    ::testing::Values(ArchiveValidatorCase{"RequiredMissing", kArchiveRequired, std::nullopt, kArchiveEnterValue},
                      ArchiveValidatorCase{"RequiredBlanks", kArchiveRequired, QString("  \t"), kArchiveEnterValue},
                      ArchiveValidatorCase{"RequiredText", kArchiveRequired, QString(" smtp.x "), std::nullopt},
                      ArchiveValidatorCase{"PortMissing", kArchivePort, std::nullopt, kArchiveEnterValue},
                      ArchiveValidatorCase{"PortBlank", kArchivePort, QString(" "), kArchiveEnterValue},
                      ArchiveValidatorCase{"PortZero", kArchivePort, QString("0"), kArchiveInvalidPort},
                      ArchiveValidatorCase{"PortOne", kArchivePort, QString("1"), std::nullopt},
                      ArchiveValidatorCase{"PortHighest", kArchivePort, QString("65535"), std::nullopt},
                      ArchiveValidatorCase{"PortAboveRange", kArchivePort, QString("65536"), kArchiveInvalidPort},
                      ArchiveValidatorCase{"PortFarAbove", kArchivePort, QString("99999"), kArchiveInvalidPort},
                      ArchiveValidatorCase{"PortNegative", kArchivePort, QString("-25"), kArchiveInvalidPort},
                      ArchiveValidatorCase{"PortTrimmed", kArchivePort, QString(" 587 "), std::nullopt},
                      ArchiveValidatorCase{"PortNotANumber", kArchivePort, QString("58a"), kArchiveInvalidPort},
                      ArchiveValidatorCase{"PortDecimal", kArchivePort, QString("587.0"), kArchiveInvalidPort},
                      ArchiveValidatorCase{"PortOverflow", kArchivePort, QString("99999999999999999999999"), kArchiveInvalidPort},
                      ArchiveValidatorCase{"EmailMissing", kArchiveEmail, std::nullopt, kArchiveEnterValue},
                      ArchiveValidatorCase{"EmailBlank", kArchiveEmail, QString("   "), kArchiveEnterValue},
                      ArchiveValidatorCase{"EmailTrimmed", kArchiveEmail, QString(" archive@example.com "), std::nullopt},
                      ArchiveValidatorCase{"EmailWithoutDomainDot", kArchiveEmail, QString("archive@example"), kArchiveInvalidEmail},
                      ArchiveValidatorCase{"EmailWithoutAt", kArchiveEmail, QString("archive.example.com"), kArchiveInvalidEmail}),
    [](const ::testing::TestParamInfo<ArchiveValidatorCase> &info) { return info.param.name; });

// Several values here are chosen for the rows below. The password ends in a blank so that a row
// can remove it, and two recipients are needed to swap their order, edit index 1 and drop the last
// one.
OfferArchiveEmailConfig::Fields archiveReferenceFields()
{
    OfferArchiveEmailConfig::Fields fields;
    fields.enabled = true;
    fields.smtpHost = "smtp.example.com";
    fields.smtpPort = 465;
    fields.smtpUsername = "archive";
    fields.smtpPassword = "secret ";
    fields.fromEmail = "archive@example.com";
    fields.useSsl = true;
    fields.ignoreBadCertificate = false;
    fields.recipientEmails = {"a@example.com", "b@example.com"};
    return fields;
}

// The change edits the fields in place, and equal is the answer expected when the edited copy is
// compared with the untouched reference.
struct ConfigEqualityCase {
    const char *name;
    std::function<void(OfferArchiveEmailConfig::Fields &)> change;
    bool equal;
};

void PrintTo(const ConfigEqualityCase &c, std::ostream *out)
{
    *out << c.name;
}

class OfferArchiveEmailConfigEqualsTest : public ::testing::TestWithParam<ConfigEqualityCase> {};

TEST_P(OfferArchiveEmailConfigEqualsTest, ComparesEveryFieldExactly)
{
    const ConfigEqualityCase &c = GetParam();
    // Every case starts from a newly built set of fields, so an edit cannot leak into the next
    // case.
    OfferArchiveEmailConfig::Fields changed = archiveReferenceFields();
    c.change(changed);
    const OfferArchiveEmailConfig a(archiveReferenceFields());
    const OfferArchiveEmailConfig b(changed);
    // Both orders are checked because a comparison can be lopsided. With a recipient missing, a
    // loop over the shorter list alone would find no difference in either direction, and a loop
    // over one fixed side might find it in just one.
    EXPECT_EQ(offerArchiveEmailConfigEquals(a, b), c.equal);
    EXPECT_EQ(offerArchiveEmailConfigEquals(b, a), c.equal);
}

// Apart from the unchanged row, each row alters a single field, so a wrong "equal" points straight
// at the field that was not compared. The host and recipient rows differ in letter case alone, and
// the username and password rows in one trailing blank, which rules out any folding or trimming. A
// new configuration field needs its own row, or leaving it out of the comparison would go
// unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Fields, OfferArchiveEmailConfigEqualsTest,
    ::testing::Values(ConfigEqualityCase{"Same", [](auto &) {}, true},
                      ConfigEqualityCase{"Enabled", [](auto &f) { f.enabled = false; }, false},
                      ConfigEqualityCase{"HostCase", [](auto &f) { f.smtpHost = "SMTP.example.com"; }, false},
                      ConfigEqualityCase{"Port", [](auto &f) { f.smtpPort = 587; }, false},
                      ConfigEqualityCase{"UsernameBlank", [](auto &f) { f.smtpUsername = "archive "; }, false},
                      ConfigEqualityCase{"PasswordBlank", [](auto &f) { f.smtpPassword = "secret"; }, false},
                      ConfigEqualityCase{"From", [](auto &f) { f.fromEmail = "other@example.com"; }, false},
                      ConfigEqualityCase{"UseSsl", [](auto &f) { f.useSsl = false; }, false},
                      ConfigEqualityCase{"IgnoreCertificate", [](auto &f) { f.ignoreBadCertificate = true; }, false},
                      ConfigEqualityCase{"RecipientOrder", [](auto &f) { f.recipientEmails = {"b@example.com", "a@example.com"}; }, false},
                      ConfigEqualityCase{"RecipientCase", [](auto &f) { f.recipientEmails[1] = "B@example.com"; }, false},
                      ConfigEqualityCase{"RecipientMissing", [](auto &f) { f.recipientEmails.removeLast(); }, false}),
    [](const ::testing::TestParamInfo<ConfigEqualityCase> &info) { return info.param.name; });

} // namespace
} // namespace quorvalin
