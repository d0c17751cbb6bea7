/*
 * Checks the hand-over of a link from a second start to the running instance, with LinkHandOver as
 * the sender and SingleInstanceServer as the receiver. Both ends mostly live in this one thread,
 * so each wait has to turn the event loop or the server could not answer. The socket name is
 * derived from a data directory, and the two temporary directories of the fixture give two
 * separate names. The last test replaces the sender by the real program, which must arrive at the
 * same name through its environment.
 */
#include "host/link_hand_over.h"
#include "host/single_instance_server.h"
#include "support/debug_log_capture.h"
#include "support/timed_task.h"
#include "support/virtual_time_test.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

using HandOverOutcome = host::LinkHandOver::Outcome;

constexpr char kHandOverTestLink[] = "quorvalin://auth/action?mode=resetPassword&oobCode=Secret-Code-8";

// Hands the text over and waits for the outcome on the event loop (the server, if any, answers
// from this thread).
HandOverOutcome handOver(const QString &serverName, const QByteArray &text)
{
    // Declared before the task, so it is destroyed after it and the coroutine never outlives the
    // object it runs on.
    host::LinkHandOver handing;
    TimedTask<HandOverOutcome> sending(handing.send(serverName, text));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sending.finished(); }, 10000));
    // A task that ended without a value counts as NoAnswer, so no empty optional is read.
    return sending.outcome->value.value_or(HandOverOutcome::NoAnswer);
}

// What a crash leaves behind: the socket file of a server that no longer listens.
void leaveStaleSocket(const QString &serverName)
{
    // On Unix, QLocalServer places a plain name in the temporary folder, so this is the path a
    // real server of that name would use.
    const QByteArray path = QDir(QDir::tempPath()).filePath(serverName).toLocal8Bit();
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and at most one byte less than the field is copied, so the path
    // keeps its terminating zero.
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    // bind() creates the socket file and close() does not remove it. As listen() was never called,
    // a later connection finds the file but is refused.
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
    ::close(descriptor);
}

class LinkHandOverTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        ASSERT_TRUE(directoryA.isValid() && directoryB.isValid());
        nameA = host::SingleInstanceServer::nameFor(directoryA.path());
        nameB = host::SingleInstanceServer::nameFor(directoryB.path());
    }

    QTemporaryDir directoryA;
    QTemporaryDir directoryB;
    QString nameA;
    QString nameB;
};

} // namespace

TEST_F(LinkHandOverTest, TheRunningInstanceTakesTheLinkOnceAndRefusesWhatIsNoLink)
{
    host::SingleInstanceServer server(nameA);
    ASSERT_TRUE(server.listen());
    QSignalSpy received(&server, &host::SingleInstanceServer::linkReceived);
    QSignalSpy shown(&server, &host::SingleInstanceServer::showRequested);

    EXPECT_EQ(handOver(nameA, kHandOverTestLink), HandOverOutcome::Accepted);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.constFirst().constFirst().toString(), QString::fromLatin1(kHandOverTestLink));

    // Capture starts after the accepted link, so the two lines counted below belong to the two
    // refusals, one each.
    DebugLogCapture log;
    EXPECT_EQ(handOver(nameA, "--help"), HandOverOutcome::Refused);
    // The text begins as a valid link of 64 bytes and grows to 100064, so a good beginning does
    // not save an oversized text.
    EXPECT_EQ(handOver(nameA, QByteArray(kHandOverTestLink) + QByteArray(100000, 'x')), HandOverOutcome::Refused);
    EXPECT_EQ(received.size(), 1);
    EXPECT_EQ(log.lines().size(), 2);

    // A start without an argument brings the window forward.
    EXPECT_EQ(handOver(nameA, QByteArray()), HandOverOutcome::Accepted);
    // Empty text raises showRequested and not linkReceived, so the link count below stays at 1.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(received.size(), 1);
}

TEST_F(LinkHandOverTest, TwoDataDirectoriesDoNotMeet)
{
    host::SingleInstanceServer server(nameA);
    ASSERT_TRUE(server.listen());
    QSignalSpy received(&server, &host::SingleInstanceServer::linkReceived);
    // The server for the first directory is listening at this moment, so a name shared by both
    // would give Accepted here.
    EXPECT_EQ(handOver(nameB, kHandOverTestLink), HandOverOutcome::NobodyListens);
    EXPECT_EQ(received.size(), 0);

    // Each directory has its own running instance.
    host::SingleInstanceServer serverB(nameB);
    ASSERT_TRUE(serverB.listen());
    QSignalSpy receivedB(&serverB, &host::SingleInstanceServer::linkReceived);
    EXPECT_EQ(handOver(nameB, kHandOverTestLink), HandOverOutcome::Accepted);
    EXPECT_EQ(receivedB.size(), 1);
    EXPECT_EQ(received.size(), 0);
}

TEST_F(LinkHandOverTest, AStaleSocketFromACrashMeansNobodyListensAndIsReplaced)
{
    leaveStaleSocket(nameA);
    ASSERT_TRUE(QFile::exists(QDir(QDir::tempPath()).filePath(nameA)));
    // The leftover file alone must not look like a running instance that merely fails to answer.
    EXPECT_EQ(handOver(nameA, kHandOverTestLink), HandOverOutcome::NobodyListens);

    host::SingleInstanceServer server(nameA);
    // Binding to a path that already exists fails, so listen() succeeds here only if the stale
    // file is cleared first.
    ASSERT_TRUE(server.listen());
    QSignalSpy received(&server, &host::SingleInstanceServer::linkReceived);
    EXPECT_EQ(handOver(nameA, kHandOverTestLink), HandOverOutcome::Accepted);
    EXPECT_EQ(received.size(), 1);
}

TEST_F(LinkHandOverTest, AnInstanceThatDoesNotAnswerIsGivenTenSeconds)
{
    // Accepts the connection and never answers.
    QLocalServer mute;
    ASSERT_TRUE(mute.listen(nameA));
    host::LinkHandOver handing;
    TimedTask<HandOverOutcome> sending(handing.send(nameA, kHandOverTestLink));
    // The clock is moved only after the connection has come in, so what runs out is the wait for
    // an answer and not the connecting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return mute.hasPendingConnections(); }, 10000));
    // 9999 ms must not be enough and one more must be, which pins the limit at exactly 10000 ms.
    clock->advance(9999ms);
    // Gives a time-out that fired too early the chance to resume the task, so the next check would
    // notice it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(sending.finished());
    clock->advance(1ms);
    // The awaiting coroutine is resumed on the next turn of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sending.finished(); }, 10000));
    EXPECT_EQ(*sending.outcome->value, HandOverOutcome::NoAnswer);
}

// The program itself as the second start: it hands its argument over and ends.
TEST_F(LinkHandOverTest, ASecondStartOfTheProgramHandsItsArgumentOverAndEnds)
{
    // The program's data location is its application name below XDG_DATA_HOME, here
    // data/Quorvalin. The server must be named from that same path, or the program would find
    // nobody listening and carry on as the first instance.
    const QString xdgData = QDir(directoryB.path()).filePath(QStringLiteral("data"));
    host::SingleInstanceServer server(host::SingleInstanceServer::nameFor(QDir(xdgData).filePath(QStringLiteral("Quorvalin"))));
    ASSERT_TRUE(server.listen());
    QSignalSpy received(&server, &host::SingleInstanceServer::linkReceived);

    struct ProgramCase {
        const char *argument;
        int exitCode;
        // A running total, because the signal spy lives across both cases: the second row expects
        // 1 for the link of the first row, not for a new one.
        int linksReceived;
        int logLines;
    };
    const ProgramCase cases[] = {
        {kHandOverTestLink, 0, 1, 0},
        {"https://example.com/?oobCode=Secret-Code-8", 1, 1, 1},
    };
    for (const ProgramCase &c : cases) {
        DebugLogCapture log;
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), directoryB.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), xdgData);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUORVALIN_HOST_PROGRAM), {QString::fromLatin1(c.argument)});
        ASSERT_TRUE(program.waitForStarted());
        // Turning the event loop lets the server in this thread answer the program.
        // QProcess::waitForFinished() would block it and leave the program waiting.
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 60000)) << c.argument;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.argument;
        EXPECT_EQ(program.exitCode(), c.exitCode) << c.argument << program.readAllStandardError().toStdString();
        EXPECT_EQ(received.size(), c.linksReceived) << c.argument;
        // Counts what this process logs, which is the receiving side; the program's own error
        // output appears only in the failure message above.
        EXPECT_EQ(log.lines().size(), c.logLines) << c.argument;
        for (const QString &line : log.lines())
            EXPECT_FALSE(line.contains(QStringLiteral("Secret-Code-8"))) << line.toStdString();
    }
    // Only the sender's argument came over, and nothing of the program's own start.
    EXPECT_FALSE(QDir(xdgData).exists(QStringLiteral("Quorvalin/cloud.sqlite")));
}
