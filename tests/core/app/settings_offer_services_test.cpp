#include "core/app/settings_offer_services.h"

#include "features/settings/controllers/offer_archive_email_controller.h"
#include "features/settings/controllers/offer_company_profile_controller.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

// Controllers that QML makes have no services of their own: they reach the offers services that
// the composition root installed. Without a company those read as "no document".
TEST(SettingsOfferServicesTest, ControllersMadeWithoutServicesReachTheInstalledOffersServices)
{
    SettingsOfferServices::install();
    OfferArchiveEmailController archive;
    EXPECT_TRUE(test::run(archive.loadSettings())) << "an unwired controller cannot read";
    EXPECT_TRUE(archive.isLoaded());
    EXPECT_EQ(archive.smtpPort(), "587");

    OfferCompanyProfileController profile;
    EXPECT_TRUE(test::run(profile.loadSettings()));
    EXPECT_TRUE(profile.isLoaded());
    EXPECT_EQ(profile.companyName(), QString());
}

} // namespace
} // namespace quorvalin
