/*
 * Checks the plain text rules behind the sign-in page: the field validators, the labels of the
 * language button and menu, and the version label. They are all static calls that take a string
 * and return one, with an empty validator result meaning no error. The one shared state is the
 * language set through TranslationLanguage, which a test that changes it must reset.
 */
#include "core/utils/translation_language.h"
#include "features/auth/pages/login/login_constants.h"
#include "features/auth/pages/login/login_form_validation.h"
#include "features/auth/pages/login/login_version_label_helper.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(LoginFormValidationTest, EmailAndPasswordRules)
{
    const struct {
        const char *name;
        QString text;
        QString emailKey;
        QString passwordKey;
    } cases[] = {
        {"empty", QString(), QStringLiteral("login_email_required"), QStringLiteral("login_password_required")},
        {"blanks only", QStringLiteral("   \t"), QStringLiteral("login_email_required"), QString()},
        {"address with blanks around it", QStringLiteral("  ayse@firma.com  "), QString(), QString()},
        {"no at sign", QStringLiteral("ayse.firma.com"), QStringLiteral("invalid_email"), QString()},
        {"no dot after the at sign", QStringLiteral("ayse@firma"), QStringLiteral("invalid_email"), QString()},
        {"last label too long", QStringLiteral("ayse@firma.comtr"), QStringLiteral("invalid_email"), QString()},
        {"one character: no length rule at sign-in", QStringLiteral("x"), QStringLiteral("invalid_email"), QString()},
    };
    // The same text goes through both validators. The e-mail is trimmed first, so "   \t" counts
    // as missing, but the password is taken as typed and those blanks are accepted. Among the
    // addresses, a last label of three letters passes and "comtr" with five does not.
    for (const auto &c : cases) {
        EXPECT_EQ(LoginFormValidation::validateEmail(c.text), c.emailKey) << c.name;
        EXPECT_EQ(LoginFormValidation::validatePassword(c.text), c.passwordKey) << c.name;
    }
}

TEST(LoginConstantsTest, LanguageButtonAndMenuLabels)
{
    const struct {
        QString code;
        QString button;
        QString menu;
    } cases[] = {
        {QStringLiteral("tr"), QStringLiteral("TR"), QStringLiteral("Türkçe")},
        {QStringLiteral("en"), QStringLiteral("EN"), QStringLiteral("English")},
        {QStringLiteral("de"), QStringLiteral("DE"), QStringLiteral("Deutsch")},
        // A language the tables lack: its code, upper-cased on the button, as it is in the menu.
        {QStringLiteral("fr"), QStringLiteral("FR"), QStringLiteral("fr")},
        {QStringLiteral("id"), QStringLiteral("ID"), QStringLiteral("id")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LoginConstants::languageButtonLabelFor(c.code), c.button) << c.code.toStdString();
        EXPECT_EQ(LoginConstants::languageMenuLabelFor(c.code), c.menu) << c.code.toStdString();
    }
    // The order matters as well as the content, since QStringList compares element by element; it
    // is not the order of the table above.
    EXPECT_EQ(LoginConstants::languageCodes(), (QStringList{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("tr")}));
}

TEST(LoginConstantsTest, TheButtonLabelIgnoresTheInterfaceLanguage)
{
    // Under Turkish casing "id" would become "İD".
    TranslationLanguage::set(QStringLiteral("tr"));
    EXPECT_EQ(LoginConstants::languageButtonLabelFor(QStringLiteral("id")), QStringLiteral("ID"));
    // The language is static and would outlive this test. The check above is an EXPECT, not an
    // ASSERT, so this line runs even after a mismatch and later tests do not inherit Turkish.
    TranslationLanguage::set(QString());
}

TEST(LoginVersionLabelHelperTest, VersionsBeforeOneAreMarkedBeta)
{
    const struct {
        QString version;
        QString shown;
    } cases[] = {
        {QStringLiteral("0.9.3"), QStringLiteral("0.9.3 BETA")},
        {QStringLiteral("0.1.0"), QStringLiteral("0.1.0 BETA")},
        {QStringLiteral("1.2.0"), QStringLiteral("1.2.0")},
        {QStringLiteral("10.0"), QStringLiteral("10.0")},
        {QString(), QString()},
    };
    // The major number decides, not the mere presence of "0.": "10.0" contains those characters
    // from its second place on and stays unmarked. An empty version stays empty instead of
    // becoming a lone " BETA".
    for (const auto &c : cases)
        EXPECT_EQ(LoginVersionLabelHelper::format(c.version), c.shown) << c.version.toStdString();
}
