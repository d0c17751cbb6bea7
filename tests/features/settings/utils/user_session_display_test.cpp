/*
 * Checks the texts that describe a user's session: device, system, version, address, status and
 * the time it was last seen. One sample session is copied and altered field by field, so each row
 * shows the effect of a single kind of change. A missing value reads "-", and a session that is
 * absent, released or revoked is inactive. The time test also depends on the process time zone,
 * which a scope object changes and restores.
 */
#include "features/settings/utils/user_session_display.h"

#include "core/utils/translation_language.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <ctime>

using namespace quorvalin;

namespace {

// A process time zone three hours ahead of UTC for one test, put back afterwards.
class SessionDisplayZoneScope {
public:
    // Both members are read before the body overwrites TZ. The flag is kept apart from the text
    // because qgetenv gives an empty array for an unset variable as well as for an empty one.
    SessionDisplayZoneScope() : m_previous(qgetenv("TZ")), m_hadPrevious(qEnvironmentVariableIsSet("TZ"))
    {
        // POSIX counts the offset in TZ westwards from UTC, so "UTC-3" means three hours ahead.
        // tzset makes the C library read the new value.
        qputenv("TZ", "UTC-3");
        tzset();
    }
    ~SessionDisplayZoneScope()
    {
        // A variable that was not set before has to be removed, because an empty TZ is not the
        // same as none.
        if (m_hadPrevious)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        // Without this call the C library could go on using the zone of the test.
        tzset();
    }

private:
    QByteArray m_previous;
    bool m_hadPrevious;
};

// A session in use, with spaces around the device, system and address and a lower-case first
// letter in the device name. A label that isn't trimmed or capitalised therefore fails its
// comparison.
ActiveSession sessionDisplaySample()
{
    ActiveSession session;
    session.deviceId = QStringLiteral("device-a");
    session.sessionId = QStringLiteral("session-a");
    session.deviceName = QStringLiteral("  lenovo ThinkPad X1 ");
    session.os = QStringLiteral(" Debian GNU/Linux 12 ");
    session.appVersion = QStringLiteral("1.4.0");
    session.ip = QStringLiteral(" 192.0.2.7 ");
    session.lastSeenAt = QDateTime(QDate(2026, 3, 9), QTime(22, 5), Qt::UTC);
    return session;
}

class UserSessionDisplayTest : public ::testing::Test {
protected:
    // statusLabel takes no language argument, so the language is set to English before each test
    // and again after it, whatever the test did in between.
    void SetUp() override { TranslationLanguage::set(QStringLiteral("en")); }
    void TearDown() override { TranslationLanguage::set(QStringLiteral("en")); }
};

} // namespace

TEST_F(UserSessionDisplayTest, LabelsOfEachKindOfSession)
{
    struct Case {
        const char *name;
        std::optional<ActiveSession> session;
        const char *device;
        const char *os;
        const char *version;
        const char *ip;
        bool active;
    };
    const ActiveSession sample = sessionDisplaySample();
    ActiveSession released = sample;
    // The current form puts the marker into one id: deviceId for a released session, sessionId for
    // a revoked one. The other texts stay, so only the status differs from the sample.
    released.deviceId = QStringLiteral("__released__");
    ActiveSession revoked = sample;
    revoked.sessionId = QStringLiteral("__revoked__");
    ActiveSession olderReleased = sample;
    // The older form puts the marker into os, here also with a leading space. All four texts then
    // read "-", although deviceName, appVersion and ip still hold the values of the sample.
    olderReleased.os = QStringLiteral(" released");
    olderReleased.deviceId = QString();
    olderReleased.sessionId = QString();
    ActiveSession olderRevoked = sample;
    olderRevoked.os = QStringLiteral("admin_revoked");
    olderRevoked.deviceId = QString();
    ActiveSession blank = sample;
    // Texts made only of spaces count as missing once trimmed. The device id is still there, yet
    // the row expects an inactive session.
    blank.deviceName = QStringLiteral("   ");
    blank.os = QString();
    blank.appVersion = QStringLiteral(" ");
    blank.ip = QStringLiteral("  ");
    blank.sessionId = QStringLiteral("  ");
    ActiveSession noAddress = sample;
    // An unknown address doesn't end a session: only its label turns into "-". The new name checks
    // that a dotless ı is capitalised to a plain I.
    noAddress.ip.reset();
    noAddress.deviceName = QStringLiteral("ırmak's laptop");
    ActiveSession noDeviceId = sample;
    // A blank device id is enough to make the session inactive, while its four texts remain.
    noDeviceId.deviceId = QStringLiteral(" ");

    const Case cases[] = {
        {"absent", std::nullopt, "-", "-", "-", "-", false},
        {"held", sample, "Lenovo ThinkPad X1", "Debian GNU/Linux 12", "1.4.0", "192.0.2.7", true},
        {"released by its owner", released, "Lenovo ThinkPad X1", "Debian GNU/Linux 12", "1.4.0", "192.0.2.7", false},
        {"revoked by an administrator", revoked, "Lenovo ThinkPad X1", "Debian GNU/Linux 12", "1.4.0", "192.0.2.7", false},
        {"released, older form", olderReleased, "-", "-", "-", "-", false},
        {"revoked, older form", olderRevoked, "-", "-", "-", "-", false},
        {"blank texts", blank, "-", "-", "-", "-", false},
        {"no address", noAddress, "Irmak's laptop", "Debian GNU/Linux 12", "1.4.0", "-", true},
        {"blank device id", noDeviceId, "Lenovo ThinkPad X1", "Debian GNU/Linux 12", "1.4.0", "192.0.2.7", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserSessionDisplay::deviceLabel(c.session), QString::fromUtf8(c.device));
        EXPECT_EQ(UserSessionDisplay::osLabel(c.session), QString::fromUtf8(c.os));
        EXPECT_EQ(UserSessionDisplay::appVersionLabel(c.session), QString::fromUtf8(c.version));
        EXPECT_EQ(UserSessionDisplay::ipLabel(c.session), QString::fromUtf8(c.ip));
        EXPECT_EQ(UserSessionDisplay::isActive(c.session), c.active);
        EXPECT_EQ(UserSessionDisplay::statusLabel(c.session), c.active ? "Active" : "Inactive");
    }
}

TEST_F(UserSessionDisplayTest, LastSeenIsLocalTimeInTheLanguagesDateForm)
{
    // Has to exist before the labels are made, as lastSeenAt is in UTC and the label shows local
    // time. Its destructor restores the zone at the end of the test.
    SessionDisplayZoneScope zone;
    struct Case {
        const char *name;
        QDateTime lastSeen;
        const char *language;
        const char *expected;
    };
    // English puts the month first with slashes, Turkish and German the day first with points.
    // 08:00 UTC becomes 11:00 here. A time at or before the epoch counts as unknown and reads "-",
    // just like an invalid QDateTime.
    const Case cases[] = {
        // 22:05 UTC is already the next day three hours ahead.
        {"English", QDateTime(QDate(2026, 3, 9), QTime(22, 5), Qt::UTC), "en", "03/10/2026 01:05"},
        {"Turkish", QDateTime(QDate(2026, 3, 9), QTime(22, 5), Qt::UTC), "tr", "10.03.2026 01:05"},
        {"German", QDateTime(QDate(2026, 11, 30), QTime(8, 0), Qt::UTC), "de", "30.11.2026 11:00"},
        {"leading zeros", QDateTime(QDate(2027, 1, 2), QTime(0, 7), Qt::UTC), "en", "01/02/2027 03:07"},
        {"the epoch itself", QDateTime::fromMSecsSinceEpoch(0, Qt::UTC), "en", "-"},
        {"before the epoch", QDateTime(QDate(1969, 12, 31), QTime(23, 0), Qt::UTC), "tr", "-"},
        {"no time", QDateTime(), "en", "-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ActiveSession session = sessionDisplaySample();
        session.lastSeenAt = c.lastSeen;
        EXPECT_EQ(UserSessionDisplay::lastSeenLabel(session, QString::fromUtf8(c.language)), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(UserSessionDisplay::lastSeenLabel(std::nullopt, QStringLiteral("en")), "-");
}
