/*
 * Table-driven checks of the static password rules of ChangePasswordController. Each field
 * validator returns a message key, and an empty string means the text is accepted; canSubmit
 * judges the three fields together and answers yes or no. The rules are static calls, so no
 * controller or page is set up, and each row's name is streamed into its assertions to tell which
 * row failed.
 */
#include "features/auth/pages/change_password/change_password_controller.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(ChangePasswordRulesTest, FieldValidators)
{
    const struct {
        const char *name;
        QString text;
        QString currentKey;
        // Length is counted in UTF-16 code units, and an emoji takes two: "1😀23" is 1 + 2 + 1 + 1
        // = 5 and too short, "😀😀12" is 2 + 2 + 1 + 1 = 6 and passes.
        QString newKey;
    } cases[] = {
        {"empty", QString(), QStringLiteral("required_field"), QStringLiteral("required_field")},
        {"five", QStringLiteral("12345"), QString(), QStringLiteral("password_min_length")},
        {"six", QStringLiteral("123456"), QString(), QString()},
        {"five code units with an emoji", QStringLiteral("1😀23"), QString(), QStringLiteral("password_min_length")},
        {"six code units with emoji", QStringLiteral("😀😀12"), QString(), QString()},
    };
    // Both validators get the same text, so a row shows where they part: "12345" is accepted as
    // the current password, which has no minimum length, but refused as the new one.
    for (const auto &c : cases) {
        EXPECT_EQ(ChangePasswordController::validateCurrentPassword(c.text), c.currentKey) << c.name;
        EXPECT_EQ(ChangePasswordController::validateNewPassword(c.text), c.newKey) << c.name;
    }

    const struct {
        const char *name;
        QString newPassword;
        QString confirmation;
        QString key;
    } confirmations[] = {
        {"empty, new empty too", QString(), QString(), QStringLiteral("required_field")},
        {"empty", QStringLiteral("secret1"), QString(), QStringLiteral("required_field")},
        {"equal", QStringLiteral("secret1"), QStringLiteral("secret1"), QString()},
        {"trailing blank", QStringLiteral("secret1"), QStringLiteral("secret1 "), QStringLiteral("password_mismatch")},
        {"letter case", QStringLiteral("secret1"), QStringLiteral("Secret1"), QStringLiteral("password_mismatch")},
    };
    // Two empty fields are equal, yet the answer is required_field, so emptiness has to be tested
    // before equality. The comparison itself is exact: neither blanks nor letter case are
    // forgiven.
    for (const auto &c : confirmations)
        EXPECT_EQ(ChangePasswordController::validateConfirmPassword(c.newPassword, c.confirmation), c.key) << c.name;
}

TEST(ChangePasswordRulesTest, CanSubmit)
{
    const struct {
        const char *name;
        QString current;
        QString next;
        QString confirmation;
        bool canSubmit;
    } cases[] = {
        {"all valid and different", QStringLiteral("old-pass"), QStringLiteral("new-pass"), QStringLiteral("new-pass"), true},
        {"new equals current", QStringLiteral("same-pass"), QStringLiteral("same-pass"), QStringLiteral("same-pass"), false},
        {"no current", QString(), QStringLiteral("new-pass"), QStringLiteral("new-pass"), false},
        {"new of five", QStringLiteral("old-pass"), QStringLiteral("abcde"), QStringLiteral("abcde"), false},
        {"new of six", QStringLiteral("old-pass"), QStringLiteral("abcdef"), QStringLiteral("abcdef"), true},
        {"six code units", QStringLiteral("old-pass"), QStringLiteral("😀😀😀"), QStringLiteral("😀😀😀"), true},
        {"five code units", QStringLiteral("old-pass"), QStringLiteral("😀😀a"), QStringLiteral("😀😀a"), false},
        {"confirmation differs", QStringLiteral("old-pass"), QStringLiteral("new-pass"), QStringLiteral("new-pass "), false},
        {"current differs only in case", QStringLiteral("New-pass"), QStringLiteral("new-pass"), QStringLiteral("new-pass"), true},
    };
    // Besides the field rules, the new password must differ from the current one. The "same-pass"
    // row would pass each validator and fails on that alone, while "New-pass" and "new-pass" count
    // as different.
    for (const auto &c : cases)
        EXPECT_EQ(ChangePasswordController::canSubmit(c.current, c.next, c.confirmation), c.canSubmit) << c.name;
}
