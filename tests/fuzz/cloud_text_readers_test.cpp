// Cases the fuzzers found in the cloud layer's readers of outside text.
#include "platform/cloud/auth/auth_action_link.h"
#include "platform/cloud/cloud_configuration.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(CloudConfigurationTest, ADatabasePathWithANulCharacterSwitchesTheCloudOff)
{
    const QString nul(QChar(u'\0'));
    const CloudConfiguration cases[] = {
        CloudConfiguration::fromJson(QByteArray(R"({"mode": "embedded", "databasePath": "/data/q\u0000/cloud.sqlite"})"),
                                     QStringLiteral("test")),
        CloudConfiguration::fromEnvironmentValue(QStringLiteral("embedded:/data/q") + nul + QStringLiteral("/cloud.sqlite")),
        CloudConfiguration::fromEnvironmentValue(QStringLiteral(R"({"databasePath": "/x\u0000.sqlite"})")),
    };
    for (const CloudConfiguration &configuration : cases) {
        EXPECT_EQ(configuration.mode, CloudConfiguration::Mode::Off) << configuration.databasePath.toStdString();
        EXPECT_TRUE(configuration.databasePath.isEmpty());
        EXPECT_EQ(configuration.offReason, QStringLiteral("the database path holds a NUL character"));
    }
}

TEST(AuthActionLinkTest, AWrittenLinkReadsBackWithTheSameCode)
{
    const char *codes[] = {"Ab-9_x", "%41", "100%", "a+b c", "x&mode=resetPassword", "#frag", "q/Z=", "çğ€"};
    for (const char *code : codes) {
        const AuthActionLink link{QString::fromLatin1(AuthActionLink::kResetPassword), QString::fromUtf8(code)};
        const std::optional<AuthActionLink> reread = AuthActionLink::parse(link.toString());
        ASSERT_TRUE(reread.has_value()) << code;
        EXPECT_EQ(reread->mode, link.mode) << code;
        EXPECT_EQ(reread->oobCode, link.oobCode) << code << " written as " << link.toString().toStdString();
    }
}
