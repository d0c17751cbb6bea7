/*
 * Talks to SingleInstanceServer through plain local sockets to pin down its protocol byte by byte.
 * A sender writes a text ended by a zero byte, gets '1' or '0' back, and the server then closes
 * the connection. exchange() plays one such sender, while signal spies show what was passed on and
 * the log capture shows what a refusal left behind. Time limits are tested by moving the virtual
 * clock, and socket waits use real time.
 */
#include "host/single_instance_server.h"
#include "support/debug_log_capture.h"
#include "support/virtual_time_test.h"

#include <QDir>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

// The code at the end is distinctive so that the log checks can search for it.
constexpr char kServerTestLink[] = "quorvalin://auth/action?mode=verifyEmail&oobCode=Secret-Code-7";

// What a raw client got back: the answer byte, if any, and whether the server closed.
struct RawExchange {
    // Empty when no answer byte came, which differs from the refusal '0'.
    std::optional<char> answer;
    bool closedByServer = false;
};

// A listening server on a data directory of its own, and raw clients that send what they like.
class SingleInstanceServerTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        ASSERT_TRUE(dataDirectory.isValid());
        server = std::make_unique<host::SingleInstanceServer>(host::SingleInstanceServer::nameFor(dataDirectory.path()));
        ASSERT_TRUE(server->listen());
    }
    void TearDown() override
    {
        // The server goes before the base class undoes its own set-up, the reverse of the order in
        // SetUp().
        server.reset();
        VirtualTimeTest::TearDown();
    }

    // Sends the bytes; closes at once when `closeEarly`, else waits for the server to answer
    // or close.
    RawExchange exchange(const QByteArray &bytes, bool closeEarly = false)
    {
        QLocalSocket socket;
        socket.connectToServer(server->name());
        // A local connection is established as soon as it is queued at the listening socket, so
        // this holds before the server has had a turn to accept it.
        EXPECT_EQ(socket.state(), QLocalSocket::ConnectedState);
        socket.write(bytes);
        // Pushes the bytes out at once, so that an early close comes after them and not instead of
        // them.
        socket.flush();
        RawExchange result;
        if (closeEarly) {
            socket.disconnectFromServer();
            EXPECT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 10000));
            return result;
        }
        // Either event ends the wait, so a server that closes without answering does not cost the
        // full ten seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket.bytesAvailable() > 0 || socket.state() == QLocalSocket::UnconnectedState; }, 10000));
        char answer = 0;
        if (socket.getChar(&answer))
            result.answer = answer;
        result.closedByServer = QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 10000);
        return result;
    }

    QTemporaryDir dataDirectory;
    std::unique_ptr<host::SingleInstanceServer> server;
};

struct RawCase {
    const char *name;
    QByteArray bytes;
    bool closeEarly;
    std::optional<char> answer;
    // True means one signal and no log line; false means no signal and exactly one log line.
    bool applied;
};

} // namespace

TEST_F(SingleInstanceServerTest, OnlyAnActionLinkIsPassedOnAndAnythingElseLeavesOneLineWithoutTheText)
{
    const QByteArray link(kServerTestLink);
    // The link has 62 bytes. Anything after the first zero byte is ignored, so trailing bytes do
    // no harm. With 5000 more bytes and no end the server must refuse on size alone, as the clock
    // does not move here; with 2100 more, 2162 in all, even a proper end does not help.
    const RawCase cases[] = {
        {"a link", link + '\0', false, '1', true},
        {"a link with bytes after its end", link + '\0' + "trailing", false, '1', true},
        {"not a link", QByteArray("open Secret-Code-7 please") + '\0', false, '0', false},
        {"garbage bytes", QByteArray("\xff\xfe Secret-Code-7 \xc3\x28", 20) + '\0', false, '0', false},
        {"oversized without an end", link + QByteArray(5000, 'x'), false, '0', false},
        {"oversized link with an end", link + QByteArray(2100, 'x') + '\0', false, '0', false},
        {"closed before the end", link, true, std::nullopt, false},
    };
    for (const RawCase &c : cases) {
        // A new spy and a new capture for each case, so the counts start at zero every time.
        QSignalSpy received(server.get(), &host::SingleInstanceServer::linkReceived);
        DebugLogCapture log;
        const RawExchange exchanged = exchange(c.bytes, c.closeEarly);
        // Every case ends in a link or a line; the server may see an early close a turn later.
        EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() + log.lines().size() > 0; }, 10000)) << c.name;
        EXPECT_EQ(exchanged.answer, c.answer) << c.name;
        // After an early close exchange() returns before it looks at who closed, so the flag means
        // nothing in that case.
        if (!c.closeEarly) {
            EXPECT_TRUE(exchanged.closedByServer) << c.name;
        }
        // Stops the test on a wrong count, so that constFirst() below is not called on an empty
        // list.
        ASSERT_EQ(received.size(), c.applied ? 1 : 0) << c.name;
        if (c.applied) {
            EXPECT_EQ(received.constFirst().constFirst().toString(), QString::fromLatin1(kServerTestLink)) << c.name;
        }
        EXPECT_EQ(log.lines().size(), c.applied ? 0 : 1) << c.name << ": " << log.lines().join(QLatin1Char('|')).toStdString();
        for (const QString &line : log.lines()) {
            EXPECT_FALSE(line.contains(QStringLiteral("Secret-Code-7"))) << c.name << ": " << line.toStdString();
            // Catches the padding of the oversized cases, which would show that part of the
            // refused text was logged even without the code.
            EXPECT_FALSE(line.contains(QStringLiteral("xxxx"))) << c.name << ": " << line.toStdString();
        }
    }
}

TEST_F(SingleInstanceServerTest, AnEmptyTextAsksForTheWindowOnly)
{
    QSignalSpy shown(server.get(), &host::SingleInstanceServer::showRequested);
    QSignalSpy received(server.get(), &host::SingleInstanceServer::linkReceived);
    DebugLogCapture log;
    // A lone zero byte is a complete text of length zero, so it is accepted and is not treated as
    // a missing link.
    EXPECT_EQ(exchange(QByteArray(1, '\0')).answer, std::optional<char>('1'));
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(received.size(), 0);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(SingleInstanceServerTest, ASilentSenderIsCutOffAfterFiveSecondsWithoutHoldingUpOthers)
{
    QSignalSpy received(server.get(), &host::SingleInstanceServer::linkReceived);
    DebugLogCapture log;
    QLocalSocket silent;
    silent.connectToServer(server->name());
    // No zero byte follows, so the server has to go on waiting for the end of the text.
    silent.write("quorvalin://auth/action?mode=verifyEmail&oobCode=Secret");
    silent.flush();
    // One turn of the event loop lets the server take this connection before the next sender
    // arrives.
    QTest::qWait(0);

    // Another start meanwhile is served.
    EXPECT_EQ(exchange(QByteArray(kServerTestLink) + '\0').answer, std::optional<char>('1'));
    EXPECT_EQ(received.size(), 1);

    // 4999 ms keeps the connection open and one more closes it, so the limit is exactly 5000 ms.
    clock->advance(4999ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(silent.state(), QLocalSocket::ConnectedState);
    EXPECT_TRUE(log.lines().isEmpty());
    clock->advance(1ms);
    EXPECT_TRUE(QTest::qWaitFor([&] { return silent.state() == QLocalSocket::UnconnectedState; }, 10000));
    // The cut-off sends no answer byte, unlike a refusal, which sends '0'.
    EXPECT_EQ(silent.bytesAvailable(), 0);
    EXPECT_EQ(received.size(), 1);
    ASSERT_EQ(log.lines().size(), 1);
    // Only the word searched for here was sent, as the text broke off inside the code.
    EXPECT_FALSE(log.lines().constFirst().contains(QStringLiteral("Secret")));
}

TEST_F(SingleInstanceServerTest, ASecondServerOnTheSameDirectoryLeavesTheFirstOneListening)
{
    // A second instance on the same directory finds the first one listening and leaves it be.
    host::SingleInstanceServer second(server->name());
    // listen() must tell a live server from a stale socket file: it replaces the latter, but here
    // it has to fail and leave the file in place, or later starts would no longer reach the first
    // instance.
    EXPECT_FALSE(second.listen());
    QSignalSpy received(server.get(), &host::SingleInstanceServer::linkReceived);
    EXPECT_EQ(exchange(QByteArray(kServerTestLink) + '\0').answer, std::optional<char>('1'));
    EXPECT_EQ(received.size(), 1);
}

TEST(SingleInstanceServerNameTest, OneNamePerDataDirectory)
{
    const QString a = QDir::temp().filePath(QStringLiteral("quorvalin-a/Quorvalin"));
    const QString b = QDir::temp().filePath(QStringLiteral("quorvalin-b/Quorvalin"));
    EXPECT_EQ(host::SingleInstanceServer::nameFor(a), host::SingleInstanceServer::nameFor(a + QStringLiteral("/")));
    // The path is tidied before it is turned into a name: "Quorvalin/../Quorvalin" comes down to
    // "Quorvalin" again, as does a trailing slash. Otherwise one directory could have two running
    // instances.
    EXPECT_EQ(host::SingleInstanceServer::nameFor(a), host::SingleInstanceServer::nameFor(a + QStringLiteral("/../Quorvalin")));
    EXPECT_NE(host::SingleInstanceServer::nameFor(a), host::SingleInstanceServer::nameFor(b));
    // Upper and lower case stay distinct, since they can name different directories.
    EXPECT_NE(host::SingleInstanceServer::nameFor(a), host::SingleInstanceServer::nameFor(a.toUpper()));
}
