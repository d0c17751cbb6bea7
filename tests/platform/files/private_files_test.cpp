/*
 * Checks on the real file system that databases, folders and written files are closed to other
 * users, and that wider modes left from before are narrowed. Each test works in its own temporary
 * folder under umask 022, so a private mode has to come from the code under test and not from the
 * surroundings. Helpers give files a known mode beforehand and read the mode back afterwards.
 */
#include "platform/files/private_files.h"

#include "platform/cloud/embedded/sqlite_connection.h"
#include "platform/files/atomic_file_writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>

using namespace quorvalin;

namespace {

// Gives the permission bits without the file type. lstat looks at a link itself, not at its
// target. A path that can't be read gives 0, which no expectation here equals, so a missing file
// fails the comparison.
mode_t privateFilesTestMode(const QString &path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

// Makes a one-byte file or a folder with its parents, then sets the mode with chmod, because the
// umask cuts the mode at creation: 0666 would come out as 0644. A failed ASSERT leaves only this
// helper; the calling test goes on.
void privateFilesTestMake(const QString &path, mode_t mode, bool folder = false)
{
    if (folder) {
        ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write("x");
    }
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// Given to SqliteConnection for its errors. Throwing satisfies noreturn, and GoogleTest reports
// the exception as a failure of the running test.
[[noreturn]] void privateFilesTestFailure(int, const char *what, const char *detail)
{
    throw std::runtime_error(std::string(what) + ": " + detail);
}

// The usual desktop umask, which leaves new files readable by everyone.
class PrivateFilesTest : public ::testing::Test {
protected:
    // The umask belongs to the whole process, so the old one is kept and put back for the tests
    // that follow.
    void SetUp() override { m_savedUmask = ::umask(022); }
    void TearDown() override { ::umask(m_savedUmask); }

    QString path(const QString &relative) const { return QDir(m_home.path()).filePath(relative); }

private:
    QTemporaryDir m_home;
    mode_t m_savedUmask = 0;
};

} // namespace

TEST_F(PrivateFilesTest, TheDatabaseAndTheFilesSqliteMakesBesideItAreForTheUserAlone)
{
    // Neither level exists yet, so both "data" and the folder below it have to come out as 0700.
    const QString folder = path(QStringLiteral("data/Quorvalin"));
    ASSERT_TRUE(PrivateFiles::makeFolder(folder));
    const QString database = folder + QStringLiteral("/cloud.sqlite");
    {
        SqliteConnection connection(database, privateFilesTestFailure);
        connection.execute("CREATE TABLE notes (text TEXT)");
        connection.execute("INSERT INTO notes VALUES ('hello')");
        // The WAL and its index exist while the connection is open.
        for (const char *suffix : {"", "-wal", "-shm"}) {
            const QString file = database + QString::fromLatin1(suffix);
            ASSERT_TRUE(QFile::exists(file)) << suffix;
            EXPECT_EQ(privateFilesTestMode(file), 0600u) << suffix;
        }
    }
    EXPECT_EQ(privateFilesTestMode(path(QStringLiteral("data"))), 0700u);
    EXPECT_EQ(privateFilesTestMode(folder), 0700u);

    // A file an earlier version made for everyone is tightened before it is opened again, and a
    // rollback journal outside WAL mode follows it.
    ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), 0644), 0);
    {
        SqliteConnection connection(database, privateFilesTestFailure);
        // PERSIST keeps the journal after the commit, so that it can be looked at.
        connection.execute("PRAGMA journal_mode=PERSIST");
        // SQLite gives a new journal the permissions of the database file, so a database still at
        // 0644 would pass 0644 on to it.
        connection.execute("INSERT INTO notes VALUES ('again')");
        EXPECT_EQ(privateFilesTestMode(database), 0600u);
        const QString journal = database + QStringLiteral("-journal");
        ASSERT_TRUE(QFile::exists(journal));
        EXPECT_EQ(privateFilesTestMode(journal), 0600u);
    }
}

TEST_F(PrivateFilesTest, MissingFoldersAreMadeForTheUserAloneAndExistingOnesKeepTheirMode)
{
    // Made as 0755, so that a change to 0700 by makeFolder() would show.
    privateFilesTestMake(path(QStringLiteral("shared")), 0755, true);
    ASSERT_TRUE(PrivateFiles::makeFolder(path(QStringLiteral("shared/a/b"))));
    EXPECT_EQ(privateFilesTestMode(path(QStringLiteral("shared"))), 0755u);
    EXPECT_EQ(privateFilesTestMode(path(QStringLiteral("shared/a"))), 0700u);
    EXPECT_EQ(privateFilesTestMode(path(QStringLiteral("shared/a/b"))), 0700u);
    EXPECT_TRUE(PrivateFiles::makeFolder(path(QStringLiteral("shared/a/b"))));

    // Files written whole (preferences, outbox, PDFs) get their folder the same way.
    ASSERT_EQ(AtomicFileWriter::write(path(QStringLiteral("config/Quorvalin/preferences.json")), "{}"), QString());
    EXPECT_EQ(privateFilesTestMode(path(QStringLiteral("config"))), 0700u);
    EXPECT_EQ(privateFilesTestMode(path(QStringLiteral("config/Quorvalin"))), 0700u);
    // Under umask 022 an ordinary new file would be 0644; the writer has to narrow it itself.
    EXPECT_EQ(privateFilesTestMode(path(QStringLiteral("config/Quorvalin/preferences.json"))), 0600u);

    // A file in the way is no folder.
    privateFilesTestMake(path(QStringLiteral("file")), 0600);
    // Refusal is a false result, both when the file is the last part of the path and when it
    // stands where a parent folder is needed.
    EXPECT_FALSE(PrivateFiles::makeFolder(path(QStringLiteral("file"))));
    EXPECT_FALSE(PrivateFiles::makeFolder(path(QStringLiteral("file/below"))));
}

TEST_F(PrivateFilesTest, AnEarlierInstallationIsTightenedWithoutFollowingLinks)
{
    const QString root = path(QStringLiteral("Quorvalin"));
    // Rows are made from top to bottom, so a folder has to come before the files in it. The mode
    // after is the mode before without the group and other bits: 0775 becomes 0700 and 0664
    // becomes 0600. Nothing is added for the owner, so the read-only 0400 stays 0400.
    const struct {
        const char *relative;
        mode_t before;
        bool folder;
        mode_t after;
    } entries[] = {
        {"", 0755, true, 0700},
        {"cloud.sqlite", 0644, false, 0600},
        {"cloud.sqlite-wal", 0644, false, 0600},
        {"cloud.sqlite-shm", 0664, false, 0600},
        {"outbox", 0775, true, 0700},
        {"outbox/1.eml", 0644, false, 0600},
        {"generated", 0755, true, 0700},
        {"generated/.hidden", 0666, false, 0600},
        {"generated/offer.pdf", 0400, false, 0400},
        {"generated/script", 0755, false, 0700},
        {"private", 0700, true, 0700},
        {"private/key", 0600, false, 0600},
    };
    for (const auto &entry : entries)
        privateFilesTestMake(QDir(root).filePath(QString::fromLatin1(entry.relative)), entry.before, entry.folder);
    // A link to a file outside, which is not the application's to change.
    const QString outside = path(QStringLiteral("outside.txt"));
    privateFilesTestMake(outside, 0644);
    ASSERT_TRUE(QFile::link(outside, QDir(root).filePath(QStringLiteral("generated/link.txt"))));

    EXPECT_EQ(PrivateFiles::secureFolder(root), QStringList());
    for (const auto &entry : entries)
        EXPECT_EQ(privateFilesTestMode(QDir(root).filePath(QString::fromLatin1(entry.relative))), entry.after)
            << entry.relative;
    // chmod follows links, so changing the mode through link.txt would have turned this 0644 into
    // 0600.
    EXPECT_EQ(privateFilesTestMode(outside), 0644u);

    // A folder that does not exist yet is made private.
    EXPECT_EQ(PrivateFiles::secureFolder(path(QStringLiteral("cache/Quorvalin"))), QStringList());
    EXPECT_EQ(privateFilesTestMode(path(QStringLiteral("cache/Quorvalin"))), 0700u);
}
