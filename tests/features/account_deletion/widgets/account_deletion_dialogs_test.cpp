/*
 * Checks the warning text shown before an organisation is deleted, in several languages and for
 * several counts of other members. A positive count picks the text that names the number, while
 * zero and a negative count pick the text for a sole owner. The language is set through a static
 * call, so it is shared state that the test puts back at its end.
 */
#include "features/account_deletion/widgets/account_deletion_dialogs.h"

#include "core/utils/translation_language.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(AccountDeletionDialogs, TheOrganisationMessageCountsTheOtherMembersOrSpeaksOfTheSoleOwner)
{
    const struct {
        const char *language;
        int count;
        QString message;
    } cases[] = {
        {"en", 3,
         "Your organization and 3 team member accounts will be permanently deleted. All offers, orders, and settings data will also be "
         "removed. This action cannot be undone."},
        {"en", 1234,
         "Your organization and 1234 team member accounts will be permanently deleted. All offers, orders, and settings data will also "
         "be removed. This action cannot be undone."},
        {"en", 0, "Your organization and all data will be permanently deleted. This action cannot be undone."},
        {"en", -1, "Your organization and all data will be permanently deleted. This action cannot be undone."},
        {"tr", 3, "Organizasyonunuz ve 3 personel hesabı kalıcı olarak silinecek."},
        {"de", 3, ""},
    };
    for (const auto &c : cases) {
        TranslationLanguage::set(QString::fromLatin1(c.language));
        const QString message = AccountDeletionDialogs::tenantImpactMessage(c.count);
        // English is compared in full and Turkish by its opening; German has no expected text and
        // goes through the two general checks below only.
        if (QLatin1String(c.language) == QLatin1String("en")) {
            EXPECT_EQ(message, c.message) << c.count;
        } else if (!c.message.isEmpty()) {
            EXPECT_TRUE(message.startsWith(c.message)) << message.toStdString();
        }
        EXPECT_FALSE(message.contains(QStringLiteral("{userCount}"))) << c.language;
        // The number must appear as plain digits, 1234 without a separator, and must be absent for
        // 0 and -1.
        EXPECT_EQ(message.contains(QString::number(c.count)), c.count > 0) << c.language << " " << c.count;
    }
    TranslationLanguage::set(QStringLiteral("en"));
}
