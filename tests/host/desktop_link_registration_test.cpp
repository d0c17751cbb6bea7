/*
 * Runs the link registration script as a child process in a temporary home and checks what it
 * leaves there: the desktop entry, the default handler and the MIME cache. SetUp() makes a small
 * executable to register, run() starts the script and keeps its exit code and error lines, and
 * installedEntry() and defaultHandler() then read the result back. The script and the later query
 * must see the same home and XDG folders, or the query would look somewhere the script did not
 * write.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kRegisterScript = QStringLiteral(QUORVALIN_TEST_DATA "/../../scripts/register-link-handler");

// A home of its own, a program to register, and runs of the script in that home.
class DesktopLinkRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty())
            GTEST_SKIP() << "xdg-utils or desktop-file-utils missing (scripts/setup installs them)";
        ASSERT_TRUE(home.isValid());
        program = QDir(home.path()).filePath(QStringLiteral("bin/quorvalin"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(program).path()));
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    struct Run {
        int exitCode = -1;
        QStringList errorLines;
    };
    Run run(const QStringList &arguments, const QString &command = kRegisterScript)
    {
        QProcess script;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        // Without this variable the data folder falls back to .local/share under HOME, where
        // installedEntry() looks. A value inherited from the session would send the entry into the
        // user's real data folder.
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home.path()).filePath(QStringLiteral(".config")));
        script.setProcessEnvironment(environment);
        script.start(command, arguments);
        EXPECT_TRUE(script.waitForFinished(60000));
        Run result;
        result.exitCode = script.exitCode();
        // Dropping empty parts keeps the final newline from counting: "message\n" gives one line,
        // and a silent run gives an empty list.
        result.errorLines = QString::fromUtf8(script.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return result;
    }
    QString installedEntry() const
    {
        QFile file(QDir(home.path()).filePath(QStringLiteral(".local/share/applications/com.velmoradev.quorvalin.desktop")));
        // A missing or unreadable entry reads as an empty string, which the failure test uses as
        // its sign that nothing was installed.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString defaultHandler()
    {
        QProcess query;
        // Keep these changes equal to those in run(), since xdg-mime finds the default through the
        // same folders.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.remove(QStringLiteral("XDG_DATA_HOME"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home.path()).filePath(QStringLiteral(".config")));
        query.setProcessEnvironment(environment);
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/quorvalin")});
        EXPECT_TRUE(query.waitForFinished(60000));
        return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir home;
    QString program;
};

} // namespace

TEST_F(DesktopLinkRegistrationTest, InstallsTheEntryWithTheProgramsRealPathAndMakesItTheLinkHandler)
{
    const Run first = run({program});
    EXPECT_EQ(first.exitCode, 0) << first.errorLines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(first.errorLines.isEmpty());
    const QStringList lines = installedEntry().split(QLatin1Char('\n'));
    // arg() replaces only numbered markers, so %u stays in the expected line as the desktop
    // entry's placeholder for the link.
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=%1 %u").arg(program))) << installedEntry().toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("MimeType=x-scheme-handler/quorvalin;")));
    // filter() matches anywhere in a line, so a second Exec line or a TryExec line would also
    // raise this count.
    EXPECT_EQ(lines.filter(QStringLiteral("Exec=")).size(), 1);
    EXPECT_EQ(defaultHandler(), QStringLiteral("com.velmoradev.quorvalin.desktop"));
    EXPECT_TRUE(QFile::exists(QDir(home.path()).filePath(QStringLiteral(".local/share/applications/mimeinfo.cache"))));

    // Again: nothing to do, nothing said.
    const Run again = run({program});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.errorLines.isEmpty());
}

TEST_F(DesktopLinkRegistrationTest, AFailureIsOneLineAndLeavesNoHalfWrittenEntry)
{
    // The applications folder is taken by a file.
    ASSERT_TRUE(QDir().mkpath(QDir(home.path()).filePath(QStringLiteral(".local/share"))));
    // A plain file in the folder's place makes creating the folder fail whatever rights the test
    // runs with, which removed write permissions would not do for root.
    QFile blocker(QDir(home.path()).filePath(QStringLiteral(".local/share/applications")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // The second target does not exist either, so two causes of failure at once must still give
    // exit code 1 and a single line.
    for (const QString &target : {program, QDir(home.path()).filePath(QStringLiteral("missing/quorvalin"))}) {
        const Run failed = run({target});
        EXPECT_EQ(failed.exitCode, 1) << target.toStdString();
        EXPECT_EQ(failed.errorLines.size(), 1) << failed.errorLines.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(installedEntry().isEmpty());
        EXPECT_TRUE(defaultHandler().isEmpty());
    }
}
