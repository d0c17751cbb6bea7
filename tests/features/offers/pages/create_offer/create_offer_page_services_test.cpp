/*
 * Checks that a currency picked through the page services changes the running settings at once but
 * leaves the stored preference alone. The settings are process-wide, so the fixture's installation
 * supplies them and is used again to imitate a restart.
 */
#include "features/offers/pages/create_offer/create_offer_page_services.h"

#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

class CreateOfferPageServicesTest : public test::ProcessWideSettingsTest {};

} // namespace

TEST_F(CreateOfferPageServicesTest, theCurrencyChosenOnThePageIsShownEverywhereButNotStored)
{
    // Stores a currency other than the one picked later, so that the two can be told apart.
    test::run(AppSettings::instance().setDisplayCurrency(QStringLiteral("TL")));
    CreateOfferPageServices services;
    services.setDisplayCurrency(QStringLiteral("USD"));
    EXPECT_EQ(AppSettings::instance().displayCurrency(), QStringLiteral("USD"));
    EXPECT_EQ(m_installation.preferences->getString(QStringLiteral("param_display_currency")), QStringLiteral("TL"));

    // After a restart the stored choice is back.
    m_installation.makeSettings();
    // The check below reads through AppSettings::instance(), so the new settings have to be
    // installed first.
    test::installProcessWideSettings(m_installation);
    EXPECT_EQ(AppSettings::instance().displayCurrency(), QStringLiteral("TL"));
}
