/*
 * Checks the rules that decide what a stored session means for this device: whether the device
 * owns it, whether it was released or revoked, when a return to the foreground is worth recording,
 * and what notice the user sees after losing it. These rules are static functions of their
 * arguments, so tables of cases cover them. The notice store is different: it is one shared object
 * that keeps the current notice and signals changes, so its test resets it first.
 */
#include "features/auth/services/session_revocation_notice_store.h"
#include "features/auth/utils/session_rules.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

ActiveSession sessionRulesSession(const QString &deviceId, const QString &sessionId)
{
    ActiveSession session;
    session.deviceId = deviceId;
    session.sessionId = sessionId;
    return session;
}

} // namespace

TEST(SessionRulesTest, OwnershipNeedsAPresentSessionAndANonEmptyMatchingDeviceId)
{
    // The last row has two empty ids that are equal, yet the session is not owned: an empty device
    // id must not match a session that has none.
    const struct {
        std::optional<ActiveSession> session;
        QString deviceId;
        bool owned;
    } cases[] = {
        {sessionRulesSession("d1", "s1"), "d1", true},
        {sessionRulesSession("d1", "s1"), "d2", false},
        {std::nullopt, "d1", false},
        {sessionRulesSession("", "s1"), "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SessionRules::isSessionOwnedByDevice(c.session, c.deviceId), c.owned) << c.deviceId.toStdString();
}

TEST(SessionRulesTest, MarkersInEitherIdMarkTheSession)
{
    // The markers are written out as text and not taken from the constants, so a change to their
    // spelling shows up here. One marker is enough: device "d1" with a released session id counts
    // as released.
    const struct {
        QString deviceId, sessionId;
        bool released, revoked;
    } cases[] = {
        {"d1", "s1", false, false},
        {"__released__", "__released__", true, false},
        {"d1", "__released__", true, false},
        {"__revoked__", "s1", false, true},
        {"__revoked__", "__revoked__", false, true},
    };
    for (const auto &c : cases) {
        const ActiveSession session = sessionRulesSession(c.deviceId, c.sessionId);
        EXPECT_EQ(SessionRules::isReleasedSession(session), c.released) << c.deviceId.toStdString();
        EXPECT_EQ(SessionRules::isAdminRevokedSession(session), c.revoked) << c.deviceId.toStdString();
    }
}

TEST(SessionRulesTest, ForegroundEventsAreAtLeast900SecondsApart)
{
    // Microseconds since the epoch. The limit of 900 seconds is 900000000 of them: 899999999 is
    // one too few, and exactly 900000000 already counts.
    const CloudTimestamp last(1700000000000000);
    const struct {
        qint64 elapsedMicros;
        bool record;
    } cases[] = {{0, false}, {600000000, false}, {899999999, false}, {900000000, true}, {3600000000, true}};
    for (const auto &c : cases) {
        const CloudTimestamp now(last.microsecondsSinceEpoch() + c.elapsedMicros);
        EXPECT_EQ(SessionRules::shouldRecordForegroundEvent(last, now), c.record) << c.elapsedMicros;
    }
    // With no earlier event there is nothing to wait for, so the first one is recorded.
    EXPECT_TRUE(SessionRules::shouldRecordForegroundEvent(std::nullopt, last));
}

TEST(SessionRulesTest, NoticeNamesTheAdministratorOrTheTrimmedDeviceThatTookOver)
{
    ActiveSession other = sessionRulesSession("d2", "s2");
    other.deviceName = "  Dell XPS 13 ";
    other.ip = QStringLiteral(" 198.51.100.4 ");
    ActiveSession blankIp = other;
    blankIp.ip = QStringLiteral("   ");
    ActiveSession revoked = other;
    revoked.deviceId = SessionRules::kRevokedMarker;
    // This copy still carries the device name and address, but the expected notice has neither: a
    // revocation by the administrator must not name a device.
    revoked.sessionId = SessionRules::kRevokedMarker;
    ActiveSession released = other;
    released.deviceId = SessionRules::kReleasedMarker;
    released.sessionId = SessionRules::kReleasedMarker;
    // A released session is still reported as a login from another device, with its trimmed name.
    // Without an address the notice has none, just as when the address is only blanks.
    released.ip.reset();

    using Notice = SessionRevocationNotice;
    const struct {
        std::optional<ActiveSession> session;
        Notice notice;
    } cases[] = {
        {other, Notice{SessionRevocationReason::OtherDeviceLogin, "Dell XPS 13", "198.51.100.4"}},
        {blankIp, Notice{SessionRevocationReason::OtherDeviceLogin, "Dell XPS 13", std::nullopt}},
        {revoked, Notice{SessionRevocationReason::AdminRevoked, std::nullopt, std::nullopt}},
        {released, Notice{SessionRevocationReason::OtherDeviceLogin, "Dell XPS 13", std::nullopt}},
        {std::nullopt, Notice{SessionRevocationReason::OtherDeviceLogin, std::nullopt, std::nullopt}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SessionRules::resolveSessionRevocationNotice(c.session), c.notice) << (c.session ? c.session->deviceId.toStdString() : "absent");
}

TEST(SessionRevocationNoticeStoreTest, HoldsTheNoticeUntilClearedAndTellsOfChanges)
{
    SessionRevocationNoticeStore &store = SessionRevocationNoticeStore::instance();
    // The store outlives single tests, so it is emptied before the spy is attached; a signal from
    // the reset would otherwise be counted below.
    SessionRevocationNoticeStore::resetForTests();
    QSignalSpy changes(&store, &SessionRevocationNoticeStore::noticeChanged);
    EXPECT_FALSE(store.notice());

    const SessionRevocationNotice notice{SessionRevocationReason::OtherDeviceLogin, "Dell XPS 13", std::nullopt};
    store.setNotice(notice);
    // Setting an equal notice again is no change, so the count stays at 1. Likewise the second
    // clear below adds nothing, and the total ends at 2.
    store.setNotice(notice);
    EXPECT_EQ(store.notice(), notice);
    EXPECT_EQ(changes.count(), 1);

    store.clear();
    store.clear();
    EXPECT_FALSE(store.notice());
    EXPECT_EQ(changes.count(), 2);
}
