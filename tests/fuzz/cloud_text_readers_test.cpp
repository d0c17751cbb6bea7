// Cases the fuzzers found in the cloud layer's readers of outside text.
#include "platform/cloud/auth/auth_action_link.h"
#include "platform/cloud/cloud_configuration.h"

#include <gtest/gtest.h>

using namespace quorvalin;

// SQLite and the mail library take paths, the host and the names as C strings: a NUL would cut
// them short to another file, server or account.
TEST(CloudConfigurationTest, ATextWithANulCharacterSwitchesTheCloudOff)
{
    const QString nul(QChar(u'\0'));
    const QString pathReason = QStringLiteral("the database path holds a NUL character");
    const QString mailReason = QStringLiteral("a text of \"mail\" is not a text without NUL characters");
    struct Case {
        CloudConfiguration configuration;
        QString reason;
    };
    // Sends the text through the same JSON reader as a configuration file, with "test" as the name
    // of its source.
    const auto fromFile = [](const char *json) { return CloudConfiguration::fromJson(QByteArray(json), QStringLiteral("test")); };
    // The path cases cover JSON with and without a mode, the "embedded:" prefix and JSON given as
    // an environment value. The second has a valid mail host, yet mail must be dropped as well;
    // the mail cases put the NUL in the host, username, CA file and sender in turn.
    const Case cases[] = {
        {fromFile(R"({"mode": "embedded", "databasePath": "/data/q\u0000/cloud.sqlite"})"), pathReason},
        {fromFile(R"({"databasePath": "/x\u0000.sqlite", "mail": {"host": "smtp.example.com"}})"), pathReason},
        {CloudConfiguration::fromEnvironmentValue(QStringLiteral("embedded:/data/q") + nul + QStringLiteral("/cloud.sqlite")),
         pathReason},
        {CloudConfiguration::fromEnvironmentValue(QStringLiteral(R"({"databasePath": "/x\u0000.sqlite"})")), pathReason},
        {fromFile(R"({"mail": {"host": "smtp.example.com\u0000.other.org"}})"), mailReason},
        {fromFile(R"({"mail": {"host": "smtp.example.com", "username": "ayse\u0000"}})"), mailReason},
        {fromFile(R"({"mail": {"host": "smtp.example.com", "caFile": "/etc/ca.pem\u0000.old"}})"), mailReason},
        {fromFile(R"({"mail": {"host": "smtp.example.com", "sender": "Q <q@example.com>\u0000"}})"), mailReason},
    };
    for (const Case &c : cases) {
        // A refused text leaves nothing half configured: the mode is off, the reason is kept, and
        // neither a path nor mail settings remain.
        EXPECT_EQ(c.configuration.mode, CloudConfiguration::Mode::Off) << c.reason.toStdString();
        EXPECT_EQ(c.configuration.offReason, c.reason);
        EXPECT_TRUE(c.configuration.databasePath.isEmpty());
        EXPECT_FALSE(c.configuration.smtp.has_value()) << c.reason.toStdString();
    }
}

TEST(AuthActionLinkTest, AWrittenLinkReadsBackWithTheSameCode)
{
    // Codes with characters that mean something in a URL. Left unescaped, "%41" would read back as
    // "A", "x&mode=resetPassword" would add a second parameter and "#frag" would be taken for a
    // fragment.
    const char *codes[] = {"Ab-9_x", "%41", "100%", "a+b c", "x&mode=resetPassword", "#frag", "q/Z=", "çğ€"};
    for (const char *code : codes) {
        // The code is read as UTF-8 because the last one holds letters outside Latin-1.
        const AuthActionLink link{QString::fromLatin1(AuthActionLink::kResetPassword), QString::fromUtf8(code)};
        const std::optional<AuthActionLink> reread = AuthActionLink::parse(link.toString());
        // Ends the test if the link cannot be parsed, since the lines below dereference the
        // result.
        ASSERT_TRUE(reread.has_value()) << code;
        EXPECT_EQ(reread->mode, link.mode) << code;
        EXPECT_EQ(reread->oobCode, link.oobCode) << code << " written as " << link.toString().toStdString();
    }
}
