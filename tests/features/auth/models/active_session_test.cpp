/*
 * Checks how session records are converted to and from cloud maps, and how event types map to
 * their stored texts. Reading is lenient about missing keys and malformed instants but throws on a
 * wrongly typed text, while writing emits every key in a fixed order. The tests build a map or a
 * value, convert it and compare, with no shared state beyond the epoch constant.
 */
#include "features/auth/models/active_session.h"
#include "features/auth/models/session_device_context.h"
#include "features/auth/models/session_event_type.h"
#include "platform/errors/type_error.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The fallback for an instant that is missing or is not a timestamp. It is in UTC, as are the
// instants that are read.
const QDateTime kActiveSessionEpoch = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);

} // namespace

TEST(ActiveSessionTest, EmptyDocumentReadsAsEmptyTextsNoIpAndEpochZero)
{
    const ActiveSession session = ActiveSession::fromMap(CloudMap());
    EXPECT_EQ(session.deviceId, "");
    EXPECT_EQ(session.sessionId, "");
    EXPECT_EQ(session.deviceName, "");
    EXPECT_EQ(session.os, "");
    EXPECT_EQ(session.appVersion, "");
    EXPECT_FALSE(session.ip);
    EXPECT_EQ(session.lastSeenAt, kActiveSessionEpoch);
    EXPECT_EQ(session.createdAt, kActiveSessionEpoch);
    EXPECT_EQ(session.updatedAt, kActiveSessionEpoch);
}

// An ISO date text and a plain number are both ignored instead of parsed. Only a real timestamp
// value is taken, and one bad instant does not spoil the valid one beside it.
TEST(ActiveSessionTest, InstantsThatAreNotTimestampsReadAsEpochZero)
{
    const CloudTimestamp created(1700000000123000);
    const CloudMap map{{"lastSeenAt", "2024-01-01T00:00:00Z"}, {"createdAt", created}, {"updatedAt", 17}};
    const ActiveSession session = ActiveSession::fromMap(map);
    EXPECT_EQ(session.lastSeenAt, kActiveSessionEpoch);
    EXPECT_EQ(session.createdAt, created.toDateTime());
    EXPECT_EQ(session.createdAt.timeSpec(), Qt::UTC);
    EXPECT_EQ(session.updatedAt, kActiveSessionEpoch);
}

// Unlike the instants, a text key holding the number 42 throws. Each pass puts only one key in the
// map, so the failure can come from no other key.
TEST(ActiveSessionTest, AnotherTypeUnderATextKeyFailsTheRead)
{
    for (const char *key : {"deviceId", "sessionId", "deviceName", "os", "appVersion", "ip"}) {
        const CloudMap map{{QString::fromLatin1(key), 42}};
        EXPECT_THROW(ActiveSession::fromMap(map), TypeError) << key;
    }
}

TEST(ActiveSessionTest, WritesAllNineKeysInOrderAndReadsThemBack)
{
    const QDateTime seen = QDateTime::fromMSecsSinceEpoch(1700000001000, Qt::UTC);
    const QDateTime created = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    ActiveSession session{"d1", "s1", "Lenovo ThinkPad", "Debian 12", "1.2.0", QStringLiteral("192.0.2.7"), seen, created, seen};
    const CloudMap map = session.toMap();
    // Compares the key list as a whole, so a reordered, missing or extra key fails here.
    EXPECT_EQ(map.keys(), QStringList({"deviceId", "sessionId", "deviceName", "os", "appVersion", "ip", "lastSeenAt", "createdAt",
                                       "updatedAt"}));
    EXPECT_TRUE(map.value("createdAt").isTimestamp());
    EXPECT_EQ(ActiveSession::fromMap(map), session);

    // A session without an address still writes the key, holding null. Null must then read back as
    // no address, not as an empty text.
    session.ip.reset();
    const CloudMap withoutIp = session.toMap();
    ASSERT_TRUE(withoutIp.contains("ip"));
    EXPECT_TRUE(withoutIp.value("ip").isNull());
    EXPECT_FALSE(ActiveSession::fromMap(withoutIp).ip);
}

TEST(SessionEventTypeTest, StoredTextsInTheirOrder)
{
    const std::pair<SessionEventType, const char *> cases[] = {
        {SessionEventType::Login, "login"},
        {SessionEventType::Foreground, "foreground"},
        {SessionEventType::Logout, "logout"},
        {SessionEventType::SessionRevoked, "session_revoked"},
        {SessionEventType::AdminRevoked, "admin_revoked"},
    };
    int order = 0;
    for (const auto &[type, text] : cases) {
        // The enum values are pinned to 0 through 4 in table order, so inserting or moving a type
        // fails here even if its text is right.
        EXPECT_EQ(int(type), order++);
        EXPECT_EQ(SessionEventTypeText::toStored(type), text);
        EXPECT_EQ(SessionEventTypeText::fromStored(QString::fromLatin1(text)), type);
    }
    // The lookup wants the exact stored spelling "session_revoked"; the camel-case form gives no
    // type instead of an error.
    EXPECT_FALSE(SessionEventTypeText::fromStored("sessionRevoked"));
}

// The context writes four keys and neither an address nor instants; those belong to the session
// record.
TEST(SessionDeviceContextTest, ReadsBackWhatItWrites)
{
    const SessionDeviceContext context{"d1", "Dell XPS 13", "Debian GNU/Linux 12 (bookworm)", "1.0.0"};
    EXPECT_EQ(context.toMap().keys(), QStringList({"deviceId", "deviceName", "os", "appVersion"}));
    EXPECT_EQ(SessionDeviceContext::fromMap(context.toMap()), context);
}
