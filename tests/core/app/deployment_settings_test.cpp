/*
 * Feeds small JSON texts to DeploymentSettings::fromJson and compares single fields of the result.
 * A key that is absent or holds something other than text does not fail the read; its field takes
 * a fallback. For the e-mail fields and the echo address that is an empty string, for the other
 * addresses the value a default-constructed DeploymentSettings holds.
 */
#include "core/app/deployment_settings.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(DeploymentSettingsTest, ReadsEachKeyOnItsOwn)
{
    // The first row keeps its capitals and trailing space, so fromJson hands the text on
    // unchanged. The last two show that a top-level array and unparsable text also give an empty
    // field.
    const struct {
        const char *json;
        const char *rootUserEmail;
    } cases[] = {
        {R"({"rootUserEmail": "Admin@Example.com "})", "Admin@Example.com "},
        {R"({"rootUserEmail": 42, "other": true})", ""},
        {R"({})", ""},
        {R"(["rootUserEmail"])", ""},
        {"not json", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeploymentSettings::fromJson(c.json, QStringLiteral("test")).rootUserEmail, c.rootUserEmail) << c.json;
}

TEST(DeploymentSettingsTest, PublicIpEchoUrlIsEmptyUnlessGivenAsText)
{
    const struct {
        const char *json;
        const char *url;
    } cases[] = {
        {R"({"publicIpEchoUrl": "https://ip.example.com"})", "https://ip.example.com"},
        {R"({"rootUserEmail": "a@b.c"})", ""},
        {R"({"publicIpEchoUrl": ["https://ip.example.com"]})", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeploymentSettings::fromJson(c.json, QStringLiteral("test")).publicIpEchoUrl, c.url) << c.json;
}

TEST(DeploymentSettingsTest, SupportContactEmailIsEmptyUnlessGivenAsText)
{
    EXPECT_EQ(DeploymentSettings::fromJson(R"({"supportContactEmail": "destek@firma.test"})", QStringLiteral("test")).supportContactEmail,
              QStringLiteral("destek@firma.test"));
    EXPECT_EQ(DeploymentSettings::fromJson(R"({"supportContactEmail": 7})", QStringLiteral("test")).supportContactEmail, QString());
    EXPECT_EQ(DeploymentSettings::fromJson("{}", QStringLiteral("test")).supportContactEmail, QString());
}

TEST(DeploymentSettingsTest, AddressesKeepTheirDefaultsUnlessGivenAsText)
{
    // The fallbacks are read from a default object, so the real addresses need no copy here. The
    // number 7, null and an absent key must all lead to them.
    const DeploymentSettings defaults;
    const DeploymentSettings read = DeploymentSettings::fromJson(
        R"({"reachabilityHost": "localhost", "tcmbExchangeRatesBaseUrl": "http://127.0.0.1:8080",
            "supportPageUrl": 7, "termsOfUseUrl": null})",
        QStringLiteral("test"));
    EXPECT_EQ(read.reachabilityHost, "localhost");
    EXPECT_EQ(read.tcmbExchangeRatesBaseUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(read.supportPageUrl, defaults.supportPageUrl);
    EXPECT_EQ(read.termsOfUseUrl, defaults.termsOfUseUrl);
    EXPECT_EQ(read.frankfurterExchangeRatesBaseUrl, defaults.frankfurterExchangeRatesBaseUrl);
    EXPECT_FALSE(defaults.reachabilityHost.isEmpty());
}
