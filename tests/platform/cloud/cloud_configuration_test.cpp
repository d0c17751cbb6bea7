/*
 * Holds CloudConfiguration::fromJson to how it reads the optional root user email: trimmed, case
 * kept, empty when absent, in server mode as in embedded.
 */
#include "platform/cloud/cloud_configuration.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(CloudConfigurationRootEmailTest, ReadsTheOptionalRootUserEmail)
{
    const struct {
        const char *json;
        bool understood;
        const char *rootUserEmail;
    } cases[] = {
        {R"({"mode": "embedded"})", true, ""},
        {R"({"mode": "embedded", "rootUserEmail": " Root@Example.com "})", true, "Root@Example.com"},
        {R"({"mode": "server", "addresses": ["https://cloud.example.com"], "rootUserEmail": "r@x.com"})", true, "r@x.com"},
        {R"({"mode": "embedded", "rootUserEmail": 5})", false, ""},
        {R"({"mode": "embedded", "rootUserEmail": null})", false, ""},
    };
    for (const auto &c : cases) {
        const CloudConfiguration configuration = CloudConfiguration::fromJson(QByteArray(c.json), QStringLiteral("test"));
        // A wrong type is not treated as absent: 5 or null for the email turns the whole
        // configuration Off, though the mode itself was readable.
        EXPECT_EQ(configuration.mode != CloudConfiguration::Mode::Off, c.understood) << c.json;
        EXPECT_EQ(configuration.rootUserEmail, QString::fromLatin1(c.rootUserEmail)) << c.json;
    }
}
