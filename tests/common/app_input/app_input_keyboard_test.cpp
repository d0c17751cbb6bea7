/*
 * Tests how the keyboard type, the capitalisation and the caller's wishes turn into typing aids,
 * autofill hints and Qt input method flags. Two tests run a table of cases, and the remaining one
 * checks the password autofill hint directly. The tables compare whole results or single flags, so
 * a change to one rule shows up in the row that depends on it.
 */
#include "common/app_input/app_input_keyboard.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using Type = AppInputKeyboard::Type;
using Capitalization = AppInputKeyboard::Capitalization;

TEST(AppInputKeyboardTest, numericKeyboardsSendNoTypingAidsOrAutofillHintsWhateverWasAsked)
{
    struct Case {
        Type type;
        bool numeric;
    };
    // Phone counts as numeric, while Email and Url behave like Text. A new keyboard type needs a
    // row here to be covered.
    const Case cases[] = {
        {Type::Number, true}, {Type::SignedNumber, true}, {Type::DecimalNumber, true},
        {Type::SignedDecimalNumber, true}, {Type::Phone, true}, {Type::Text, false},
        {Type::Email, false}, {Type::Url, false},
    };
    const QStringList asked{QStringLiteral("email")};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.type));
        EXPECT_EQ(AppInputKeyboard::isNumeric(c.type), c.numeric);
        // With the aid asked for, the answer depends on the type alone: true for Text, false for
        // Number.
        EXPECT_EQ(AppInputKeyboard::effectiveAutocorrect(c.type, true), !c.numeric);
        EXPECT_EQ(AppInputKeyboard::effectiveSuggestions(c.type, true), !c.numeric);
        EXPECT_EQ(AppInputKeyboard::effectivePersonalizedLearning(c.type, true), !c.numeric);
        // The type can take an aid away but never grant one the caller declined, so this holds for
        // all rows.
        EXPECT_FALSE(AppInputKeyboard::effectiveAutocorrect(c.type, false));
        EXPECT_EQ(AppInputKeyboard::autofillHints(c.type, false, asked), c.numeric ? QStringList() : asked);
        // The aids are all allowed and the field is not obscured, so the two flags checked below
        // can come only from the numeric type.
        const auto hints = Qt::InputMethodHints(
            AppInputKeyboard::inputMethodHints(c.type, Capitalization::Sentences, true, true, true, false));
        EXPECT_EQ(hints.testFlag(Qt::ImhNoPredictiveText), c.numeric);
        EXPECT_EQ(hints.testFlag(Qt::ImhSensitiveData), c.numeric);
    }
}

TEST(AppInputKeyboardTest, passwordFieldsOfferThePasswordHintOnlyWhenGivenNone)
{
    // The default hint only fills a gap: a given "newPassword" stays alone and gets no "password"
    // beside it. A field that is not a password field and has no hints keeps an empty list.
    EXPECT_EQ(AppInputKeyboard::autofillHints(Type::Text, true, {}), QStringList{QStringLiteral("password")});
    EXPECT_EQ(AppInputKeyboard::autofillHints(Type::Text, true, {QStringLiteral("newPassword")}),
              QStringList{QStringLiteral("newPassword")});
    EXPECT_EQ(AppInputKeyboard::autofillHints(Type::Text, false, {}), QStringList());
}

TEST(AppInputKeyboardTest, keyboardKindsAndCapitalisationMapToInputMethodHints)
{
    struct Case {
        Type type;
        Capitalization capitalization;
        bool obscured;
        Qt::InputMethodHints expected;
    };
    // Sentences adds no flag, None turns automatic capitals off and Characters prefers capitals.
    // The obscured row combines None with the three flags of a hidden field, although its type is
    // plain text.
    const Case cases[] = {
        {Type::Text, Capitalization::Sentences, false, {}},
        {Type::Text, Capitalization::None, false, Qt::ImhNoAutoUppercase},
        {Type::Text, Capitalization::Characters, false, Qt::ImhPreferUppercase},
        {Type::Number, Capitalization::Sentences, false,
         Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData},
        {Type::SignedDecimalNumber, Capitalization::Sentences, false,
         Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData},
        {Type::Phone, Capitalization::Sentences, false,
         Qt::ImhDialableCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData},
        {Type::Email, Capitalization::None, false, Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase},
        {Type::Text, Capitalization::None, true,
         Qt::ImhNoAutoUppercase | Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText},
    };
    for (const Case &c : cases) {
        // Equality covers the full set of flags, so an extra flag fails as well as a missing one.
        // For Number that means digits only, no prediction and sensitive data, with nothing else
        // set.
        EXPECT_EQ(Qt::InputMethodHints(
                      AppInputKeyboard::inputMethodHints(c.type, c.capitalization, true, true, true, c.obscured)),
                  c.expected)
            << int(c.type) << " " << int(c.capitalization);
    }
    // Aids switched off by the caller on a text keyboard.
    EXPECT_EQ(Qt::InputMethodHints(
                  AppInputKeyboard::inputMethodHints(Type::Text, Capitalization::Sentences, false, true, false, false)),
              Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
}
