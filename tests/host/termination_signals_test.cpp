/*
 * Checks that SIGTERM and SIGINT lead to an orderly quit, first inside the test process and then
 * on the real program. The first test raises the signals at itself and counts the requests with a
 * signal spy; its own handler, installed beforehand, tells when the earlier disposition is in
 * force again. The second test starts the program in a temporary home, waits until its local
 * server accepts a connection, terminates it, and then judges the exit status, the preferences
 * file and the file modes left on disk.
 */
#include "host/termination_signals.h"

#include "host/single_instance_server.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

using namespace quorvalin;

namespace {

// A volatile sig_atomic_t may be written in a signal handler and read by the interrupted code. It
// is not reset between rounds, so a zero also covers the rounds before.
volatile std::sig_atomic_t g_terminationTestEarlierHandlerRan = 0;

void terminationTestEarlierHandler(int)
{
    g_terminationTestEarlierHandlerRan = 1;
}

// Gives the permission bits of the path itself, since lstat does not follow a symbolic link. A
// failed call gives 0, which matches neither 0700 nor 0600, so a path that cannot be read fails
// the comparison.
mode_t terminationTestMode(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 0777 : 0;
}

} // namespace

// The handler only writes to a pipe; the request arrives on the event loop, where quitting is
// safe. Signals that come together make one request, and the earlier handlers come back.
TEST(TerminationSignalsTest, TermAndIntBecomeOneQuitRequestOnTheEventLoop)
{
    // This handler has to be in place before the first TerminationSignals is built, because it is
    // the one expected back afterwards. The dispositions from before the test are kept for the
    // end.
    struct sigaction earlier {};
    earlier.sa_handler = terminationTestEarlierHandler;
    sigemptyset(&earlier.sa_mask);
    struct sigaction savedTerm {};
    struct sigaction savedInt {};
    ASSERT_EQ(::sigaction(SIGTERM, &earlier, &savedTerm), 0);
    ASSERT_EQ(::sigaction(SIGINT, &earlier, &savedInt), 0);

    for (const int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        // Built anew for each signal and destroyed at the end of the round, so the second round
        // starts from restored handlers.
        host::TerminationSignals termination;
        QSignalSpy requested(&termination, &host::TerminationSignals::terminationRequested);
        ASSERT_EQ(::raise(number), 0);
        ASSERT_EQ(::raise(number), 0);
        // raise() returns after the handler has run, yet nothing is counted, because no event loop
        // has turned since.
        EXPECT_EQ(requested.size(), 0);
        ASSERT_TRUE(requested.wait(5000));
        // One more turn lets a surplus second request arrive before the count is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(requested.size(), 1);
        EXPECT_EQ(termination.lastSignal(), number);
        EXPECT_EQ(g_terminationTestEarlierHandlerRan, 0);

        // A later signal is a new request.
        ASSERT_EQ(::raise(number), 0);
        ASSERT_TRUE(requested.wait(5000));
        EXPECT_EQ(requested.size(), 2);
    }

    // The last object is gone, so this must reach the earlier handler. With the default action
    // restored instead, SIGTERM would end the test process here.
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_EQ(g_terminationTestEarlierHandlerRan, 1);
    ::sigaction(SIGTERM, &savedTerm, nullptr);
    ::sigaction(SIGINT, &savedInt, nullptr);
}

// The program itself in a throwaway home with an earlier installation's loose modes: once its
// window is up, SIGTERM ends it as closing the window does, with exit code 0 and the window's
// frame in the preferences file, and every file it keeps is for the user alone.
TEST(TerminationSignalsTest, TheProgramQuitsOnSigtermAsFromItsWindow)
{
    QTemporaryDir home;
    const QString data = QDir(home.path()).filePath(QStringLiteral("data/Quorvalin"));
    // Only the path is built; the program has to create this folder, so its mode is checked for a
    // new folder as well as for existing ones.
    const QString config = QDir(home.path()).filePath(QStringLiteral("config/Quorvalin"));
    const QString cache = QDir(home.path()).filePath(QStringLiteral("cache/Quorvalin"));
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/outbox")));
    ASSERT_TRUE(QDir().mkpath(cache + QStringLiteral("/generated")));
    QFile earlierMail(data + QStringLiteral("/outbox/earlier.eml"));
    ASSERT_TRUE(earlierMail.open(QIODevice::WriteOnly));
    earlierMail.close();
    // The modes are set explicitly because those of newly created folders depend on the umask of
    // whoever runs the test.
    for (const QString &path : {data, data + QStringLiteral("/outbox"), cache, cache + QStringLiteral("/generated")})
        ::chmod(QFile::encodeName(path).constData(), 0755);
    ::chmod(QFile::encodeName(earlierMail.fileName()).constData(), 0644);

    QProcess program;
    // The home and XDG variables lead into the temporary folder, which keeps the user's own files
    // out of the test. The offscreen platform lets the window open without a display.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home.path()).filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home.path()).filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(home.path()).filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUORVALIN_HOST_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());

    // The hand-over server listens once the window is shown.
    const QString serverName = host::SingleInstanceServer::nameFor(data);
    // A program that has died also ends the wait, so a failed start shows at once instead of after
    // 60 seconds; the state check that follows tells the two outcomes apart.
    const bool listening = QTest::qWaitFor(
        [&] {
            if (program.state() != QProcess::Running)
                return true;
            QLocalSocket probe;
            probe.connectToServer(serverName);
            const bool connected = probe.state() == QLocalSocket::ConnectedState;
            probe.abort();
            return connected;
        },
        60000);
    ASSERT_TRUE(listening);
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();

    // On Unix, terminate() sends SIGTERM.
    program.terminate();
    // The wait keeps this process's event loop turning, through which QProcess learns of the exit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 30000));
    // A process killed by the signal's default action would be reported as CrashExit.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();

    QFile preferences(config + QStringLiteral("/preferences.json"));
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
    EXPECT_TRUE(preferences.readAll().contains("QuorvalinMainWindow"));

    for (const QString &folder : {data, config, cache}) {
        EXPECT_EQ(terminationTestMode(folder), 0700u) << folder.toStdString();
        // The iterator does not return the starting folder, which is why that is checked
        // separately above. Hidden entries are included so that dot files count too.
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString entry = entries.next();
            const QFileInfo info(entry);
            // Links are skipped because their own mode says nothing about access to the target;
            // sockets and other special files are skipped as well.
            if (info.isSymLink() || !(info.isDir() || info.isFile()))
                continue;
            EXPECT_EQ(terminationTestMode(entry), info.isDir() ? 0700u : 0600u) << entry.toStdString();
        }
    }
}
