/*
 * Covers two services around stored contact phone numbers. The dial service turns a stored text
 * into a tel address and hands it to a URL opener, here a recording one, so nothing is really
 * dialled. The preferences service picks the country to start with, reading the last chosen one
 * from a preference store kept in memory.
 */
#include "common/services/contact_phone_dial_service.h"
#include "common/services/contact_phone_preferences_service.h"

#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "platform/urls/recording_url_opener.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;
using namespace quorvalin::test;

TEST(ContactPhoneDialServiceTest, OnlyValidStoredNumbersAreDialledAsTelAddresses)
{
    // The stored text is normalised before it becomes an address: "030123456" loses its leading 0
    // and gets +49, giving +4930123456, while " 5321234567 " is trimmed and gets +90.
    const struct {
        const char *stored;
        const char *address; // empty: cannot be dialled
    } cases[] = {
        {"+905321234567", "tel:+905321234567"},
        {" 5321234567 ", "tel:+905321234567"},  // older entries without "+"
        {"030123456", "tel:+4930123456"},
        {"+1 202 555 0143", "tel:+12025550143"},
        {"+90 12345", ""},
        {"call me", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        auto opener = std::make_shared<RecordingUrlOpener>();
        const ContactPhoneDialService dial(opener);
        const QString expected = QString::fromUtf8(c.address);
        const std::optional<QUrl> address = ContactPhoneDialService::dialUriForStored(QString::fromUtf8(c.stored));
        EXPECT_EQ(address ? address->toString() : QString(), expected);
        // canDial, launchDialer and dialUriForStored must agree on every row. A text without an
        // address must not reach the opener at all.
        EXPECT_EQ(ContactPhoneDialService::canDial(QString::fromUtf8(c.stored)), !expected.isEmpty());
        EXPECT_EQ(dial.launchDialer(QString::fromUtf8(c.stored)), !expected.isEmpty());
        EXPECT_EQ(opener->opened.size(), expected.isEmpty() ? 0 : 1);
        if (!expected.isEmpty()) {
            EXPECT_EQ(opener->opened.first().scheme(), "tel");
            EXPECT_EQ(opener->modes.first(), UrlLaunchMode::PlatformDefault);
        }
    }
}

TEST(ContactPhoneDialServiceTest, APlatformWithoutPhoneHandlerAnswersFalse)
{
    auto opener = std::make_shared<RecordingUrlOpener>();
    const ContactPhoneDialService dial(opener);
    // The service shares this opener, so settings changed after its construction still apply.
    opener->unhandled.insert("tel");
    EXPECT_FALSE(dial.launchDialer("+905321234567"));
    EXPECT_TRUE(opener->opened.isEmpty());
    opener->unhandled.clear();
    // With "tel" handled again, only the exception is left as the reason for false: launchDialer
    // must not let it through.
    opener->throwOnOpen = true;
    EXPECT_FALSE(dial.launchDialer("+905321234567"));
}

TEST(ContactPhonePreferencesServiceTest, TheInitialCountryIsTheStoredNumbersThenTheLastChosenThenTheLocales)
{
    PreferenceStore store(std::make_shared<MemoryPreferenceBackend>());
    const ContactPhonePreferencesService preferences(&store);
    EXPECT_EQ(preferences.loadLastCountry(), std::nullopt);
    EXPECT_EQ(preferences.resolveInitialCountry("de_AT"), "AT");
    // A blank number counts as no number, so the locale's territory decides.
    EXPECT_EQ(preferences.resolveInitialCountryForPhone("de_AT", "  "), "AT");

    preferences.saveLastCountry("NL");
    EXPECT_EQ(store.getString("contact_phone_last_country_iso"), "NL");
    EXPECT_EQ(preferences.resolveInitialCountry("de_AT"), "NL");
    // The number's own prefix wins over the saved NL.
    EXPECT_EQ(preferences.resolveInitialCountryForPhone("de_AT", "+4930123456"), "DE");
    EXPECT_EQ(preferences.resolveInitialCountryForPhone("de_AT", "call me"), "TR") << "unreadable numbers belong to the default";

    const struct {
        const char *stored;
        std::optional<QString> loaded;
    } remembered[] = {{" gb ", "GB"}, {"JP", std::nullopt}, {"", std::nullopt}};
    for (const auto &r : remembered) {
        // Written straight to the store, past saveLastCountry, to show what loading does with such
        // values: " gb " is trimmed and put in capitals, JP is not accepted.
        store.setString("contact_phone_last_country_iso", r.stored);
        EXPECT_EQ(preferences.loadLastCountry(), r.loaded) << r.stored;
    }
    store.setInt("contact_phone_last_country_iso", 49);
    EXPECT_EQ(preferences.loadLastCountry(), std::nullopt) << "a value of another kind";
    EXPECT_EQ(preferences.resolveInitialCountry("tr"), "TR");
}
