/*
 * Drives ExternalUrlLauncherService against a RecordingUrlOpener, so no browser starts and each
 * accepted address can be read back. An address must first pass the service's own check as an http
 * or https URL; after that the opener's answer decides the result. The page methods build their
 * addresses from the current DeploymentSettings instance and are held to the same check.
 */
#include "core/app/external_url_launcher_service.h"

#include "core/app/deployment_settings.h"
#include "platform/urls/recording_url_opener.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;
using namespace quorvalin::test;

TEST(ExternalUrlLauncherServiceTest, OnlyWellFormedWebAddressesReachTheOpener)
{
    // Spaces around an address and a capitalised scheme are tolerated, but a space inside the host
    // is not.
    const struct {
        const char *address;
        bool opened;
    } cases[] = {
        {"https://example.com/quorvalin/support.html", true},
        {" http://example.com ", true},
        {"HTTPS://example.com/a?b=c", true},
        {"http://exa mple.com", false}, // not an address
        {"https://", false},
        {"", false},
        {"example.com/support", false}, // no scheme
        {"tel:+905321234567", false},   // dialling has its own service
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@example.com", false},
    };
    for (const auto &c : cases) {
        // A fresh opener for each row keeps the expected count at 0 or 1.
        auto opener = std::make_shared<RecordingUrlOpener>();
        const ExternalUrlLauncherService launcher(opener);
        EXPECT_EQ(launcher.open(QString::fromUtf8(c.address)), c.opened) << c.address;
        EXPECT_EQ(opener->opened.size(), c.opened ? 1 : 0) << c.address;
        if (c.opened) {
            EXPECT_EQ(opener->modes.first(), UrlLaunchMode::ExternalApplication);
        }
    }
}

TEST(ExternalUrlLauncherServiceTest, TheOpenersRefusalOrFailureAnswersFalse)
{
    auto opener = std::make_shared<RecordingUrlOpener>();
    const ExternalUrlLauncherService launcher(opener);
    opener->unhandled.insert("https");
    EXPECT_FALSE(launcher.open("https://example.com"));
    EXPECT_TRUE(opener->opened.isEmpty()) << "not opened when it cannot be";
    // Each switch is put back before the next is set, so every false has a single cause.
    opener->unhandled.clear();
    opener->failOpen = true;
    EXPECT_FALSE(launcher.open("https://example.com"));
    opener->failOpen = false;
    opener->throwOnOpen = true;
    EXPECT_FALSE(launcher.open("https://example.com"));
}

TEST(ExternalUrlLauncherServiceTest, TheMakersPagesLieOnTheDeploymentsAddresses)
{
    DeploymentSettings settings;
    settings.supportPageUrl = "https://support.example.com/";
    settings.privacyPolicyUrl = "https://legal.example.com";
    settings.termsOfUseUrl = "ftp://legal.example.com";
    // The instance is a local of this test, so it is cleared again before the function ends. The
    // checks in between are EXPECT, which carry on after a failure and so still reach that reset.
    DeploymentSettings::setInstanceForTests(&settings);
    auto opener = std::make_shared<RecordingUrlOpener>();
    const ExternalUrlLauncherService launcher(opener);
    EXPECT_TRUE(launcher.openSupport());
    EXPECT_TRUE(launcher.openPrivacyPolicy());
    EXPECT_FALSE(launcher.openTermsOfUse()) << "a setting that is no web address opens nothing";
    DeploymentSettings::setInstanceForTests(nullptr);
    // One base address ends in a slash and the other does not, yet both give a single slash before
    // the path.
    EXPECT_EQ(opener->opened, QList<QUrl>({QUrl("https://support.example.com/quorvalin/support.html"),
                                           QUrl("https://legal.example.com/quorvalin/privacy_policy.html")}));
}
