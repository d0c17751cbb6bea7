/*
 * Tests the pure rules behind a labelled text field: which variant it is, where its error comes
 * from, which extras stand beside the text and how the reveal button is labelled. The variant
 * matters most, since form and plain variants treat the same error inputs differently. The
 * functions are called directly with plain values, so no field or form has to be built.
 */
#include "common/app_input/app_labeled_text_field_rules.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using Rules = AppLabeledTextFieldRules;
using Variant = AppLabeledTextFieldRules::Variant;

TEST(AppLabeledTextFieldRulesTest, obscuringAndAValidatorChooseTheVariant)
{
    // The first argument says whether the text is obscured and the second whether there is a
    // validator. The validator alone makes a form variant.
    EXPECT_EQ(Rules::variant(false, false), Variant::Plain);
    EXPECT_EQ(Rules::variant(false, true), Variant::PlainForm);
    EXPECT_EQ(Rules::variant(true, false), Variant::Password);
    EXPECT_EQ(Rules::variant(true, true), Variant::PasswordForm);
    EXPECT_FALSE(Rules::isFormVariant(Variant::Plain));
    EXPECT_FALSE(Rules::isFormVariant(Variant::Password));
    EXPECT_TRUE(Rules::isFormVariant(Variant::PlainForm));
    EXPECT_TRUE(Rules::isFormVariant(Variant::PasswordForm));
}

TEST(AppLabeledTextFieldRulesTest, errorsComeFromOutsideForPlainFieldsAndFromTheFormForFormFields)
{
    struct Case {
        const char *name;
        Variant variant;
        QString errorText;
        bool force;
        bool validatorFailed;
        QString validatorError;
        bool shows;
        QString message;
    };
    // Whether an error shows and what it says are separate answers: a validator that fails with an
    // empty message still shows an error. An outside text counts for a form field only when
    // forced, and then "taken" replaces the validator's "short". For a plain field the force flag
    // changes nothing, so an empty text shows no error.
    const Case cases[] = {
        {"plain_external", Variant::Plain, "server", false, false, "", true, "server"},
        {"plain_none", Variant::Plain, "", false, false, "", false, ""},
        {"plain_force_alone_shows_nothing", Variant::Password, "", true, false, "", false, ""},
        {"form_external_alone_shows_nothing", Variant::PlainForm, "server", false, false, "", false, ""},
        {"form_validator", Variant::PlainForm, "", false, true, "required", true, "required"},
        {"form_validator_empty_message", Variant::PasswordForm, "", false, true, "", true, ""},
        {"form_forced_with_text", Variant::PlainForm, "taken", true, false, "", true, "taken"},
        {"form_forced_without_text", Variant::PlainForm, "", true, false, "", true, ""},
        {"form_forced_wins_over_validator", Variant::PasswordForm, "taken", true, true, "short", true, "taken"},
    };
    for (const Case &c : cases) {
        // The case name is added to the output, because the loop reports the same line for every
        // row.
        EXPECT_EQ(Rules::showsError(c.variant, c.errorText, c.force, c.validatorFailed), c.shows) << c.name;
        EXPECT_EQ(Rules::errorMessage(c.variant, c.errorText, c.force, c.validatorFailed, c.validatorError), c.message)
            << c.name;
    }
}

TEST(AppLabeledTextFieldRulesTest, prefixSuffixAndRevealControl)
{
    // One of the three inputs is enough for a prefix, so each is tried alone after the case with
    // none.
    EXPECT_FALSE(Rules::hasPrefix("", false, false));
    EXPECT_TRUE(Rules::hasPrefix("$", false, false));
    EXPECT_TRUE(Rules::hasPrefix("", true, false));
    EXPECT_TRUE(Rules::hasPrefix("", false, true));
    // The gap separates two neighbours, so it is 6 only when both flags are set and 0 otherwise.
    EXPECT_EQ(Rules::prefixControlGap(true, true), 6);
    EXPECT_EQ(Rules::prefixControlGap(true, false), 0);
    EXPECT_EQ(Rules::prefixControlGap(false, true), 0);
    EXPECT_FALSE(Rules::hasSuffix(false, false, ""));
    EXPECT_TRUE(Rules::hasSuffix(false, false, QString::fromUtf8(" m³")));
    EXPECT_TRUE(Rules::hasSuffix(true, false, ""));
    EXPECT_TRUE(Rules::hasSuffix(false, true, ""));
    // A password field with its own suffix has no reveal button.
    EXPECT_TRUE(Rules::showsRevealControl(true, false));
    EXPECT_FALSE(Rules::showsRevealControl(true, true));
    EXPECT_FALSE(Rules::showsRevealControl(false, false));
}

TEST(AppLabeledTextFieldRulesTest, theRevealButtonIsLabelledInTheInterfaceLanguage)
{
    // The first argument chooses between the show and the hide text. The language is accepted with
    // a region, as in "en_US", and without one, as in "en".
    EXPECT_EQ(Rules::revealLabel(true, "en_US"), "Show password");
    EXPECT_EQ(Rules::revealLabel(false, "en"), "Hide password");
    EXPECT_EQ(Rules::revealLabel(true, "de_DE"), "Passwort anzeigen");
    EXPECT_EQ(Rules::revealLabel(false, "tr_TR"), QString::fromUtf8("Şifreyi gizle"));
}
