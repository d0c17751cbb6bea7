/*
 * Drives LocalPdfFileService through its two stages: generated PDFs are written into a private
 * temporary folder, then openOnComputer copies one to Downloads and opens the copy. The fixture
 * replaces the platform with functions that point into a temporary directory and record what would
 * be opened. The service's calls are coroutines, which test::run drives to their result. The tests
 * look at the files, their modes, the recorded paths and the log lines.
 */
#include "common/services/local_pdf_file_service.h"

#include "common/services/local_file_exception.h"
#include "common/services/no_default_application_exception.h"
#include "support/debug_log_capture.h"
#include "support/coroutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace quorvalin;

namespace {

// Each test gets its own fixture and so a fresh m_root, an empty list of opened paths and an
// opener that succeeds.
class LocalPdfFileServiceTest : public ::testing::Test {
protected:
    // Builds the platform functions for a service. Either folder can be reported as missing, which
    // is how the tests reach the fallbacks. hasPdfApplication is left as the struct has it; the
    // test about the desktop's answer sets it itself.
    LocalPdfFileService::Platform platform(bool withAppTemp = true, bool withDownloads = true)
    {
        LocalPdfFileService::Platform p;
        const QString root = m_root.path();
        // The folder functions capture the root path and the flags by value, so they do not depend
        // on this call's locals once it has returned.
        p.applicationTemporaryDirectory = [=]() -> std::optional<QString> {
            if (!withAppTemp)
                return std::nullopt;
            return root + QStringLiteral("/app/tmp");
        };
        p.downloadsDirectory = [=]() -> std::optional<QString> {
            if (!withDownloads)
                return std::nullopt;
            return root + QStringLiteral("/Downloads");
        };
        p.systemTemporaryDirectory = [=] { return root + QStringLiteral("/systmp"); };
        // Captures the fixture itself: paths land in opened, and openResult is read at the time of
        // the call, so a test can change the outcome after the service was built. The fixture must
        // outlive the service.
        p.openWithDefaultApplication = [this](const QString &path) -> LocalPdfFileService::OpenResult {
            opened.append(path);
            return openResult;
        };
        return p;
    }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so comparing with non-empty content also
        // proves that the file exists.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Creates the missing parent folders first. A failed ASSERT_TRUE leaves only this helper,
    // marks the test as failed and lets the test body run on.
    static void write(const QString &path, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    static int modeOf(const QString &path)
    {
        struct stat status {};
        // The mask drops the file type bits and keeps the permissions. -1 stands for a path that
        // cannot be examined and equals no real mode.
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
    }
    QString root() const { return m_root.path(); }

    QTemporaryDir m_root;
    QStringList opened;
    LocalPdfFileService::OpenResult openResult{LocalPdfFileService::OpenStatus::Opened, {}};
};

// Takes the answer by value, so the coroutine frame holds its own copy for as long as the task
// lives.
QCoro::Task<std::optional<bool>> desktopAnswers(std::optional<bool> answer)
{
    co_return answer;
}

} // namespace

TEST_F(LocalPdfFileServiceTest, temporaryDirectoryIsPrivateToTheUser)
{
    LocalPdfFileService service(platform());
    const QString folder = test::run(service.ensureTemporaryDirectory());
    EXPECT_EQ(folder, root() + QStringLiteral("/app/tmp"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(modeOf(folder), 0700);

    // An existing folder that others could read is closed.
    ::chmod(QFile::encodeName(folder).constData(), 0777);
    // The same service is asked again, so the check must run on every call and not only when the
    // folder is first made.
    test::run(service.ensureTemporaryDirectory());
    EXPECT_EQ(modeOf(folder), 0700);
}

TEST_F(LocalPdfFileServiceTest, withoutAnApplicationFolderAPrivateOneIsMadeInTheSystemFolder)
{
    test::DebugLogCapture log;
    // Only the application folder is missing here. Nothing has created systmp either, so the
    // service has to make that parent as well.
    LocalPdfFileService service(platform(false));
    const QString folder = test::run(service.ensureTemporaryDirectory());
    EXPECT_TRUE(folder.startsWith(root() + QStringLiteral("/systmp/quorvalin-"))) << folder.toStdString();
    EXPECT_NE(folder, root() + QStringLiteral("/systmp"));
    EXPECT_EQ(modeOf(folder), 0700);
    // Exactly one line is expected, which also guards against a repeated warning for a single
    // call.
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().startsWith(
        QStringLiteral("LocalPdfFileService: platform path service unavailable, using the system temporary directory:")));
    // The same private folder serves the whole process.
    EXPECT_EQ(test::run(service.ensureTemporaryDirectory()), folder);
}

TEST_F(LocalPdfFileServiceTest, aFolderPlantedAsALinkIsNotUsed)
{
    QDir().mkpath(root() + QStringLiteral("/elsewhere"));
    // The link's parent folder has to exist, or creating the link would fail.
    QDir().mkpath(root() + QStringLiteral("/app"));
    ASSERT_TRUE(QFile::link(root() + QStringLiteral("/elsewhere"), root() + QStringLiteral("/app/tmp")));
    LocalPdfFileService service(platform());
    const QString folder = test::run(service.ensureTemporaryDirectory());
    // The link leads to a real folder, so a plain check for existence would accept it. The service
    // must notice the link and fall back to a private folder in the system directory.
    EXPECT_TRUE(folder.startsWith(root() + QStringLiteral("/systmp/quorvalin-")));
}

TEST_F(LocalPdfFileServiceTest, generatedFilesAreWrittenIntoThePrivateFolder)
{
    LocalPdfFileService service(platform());
    const QString path = test::run(service.writeGeneratedFile(QStringLiteral("Teklif 12.pdf"), "first"));
    EXPECT_EQ(path, root() + QStringLiteral("/app/tmp/Teklif 12.pdf"));
    EXPECT_EQ(read(path), QByteArray("first"));
    // Readable and writable by the owner alone, in addition to the closed folder around it.
    EXPECT_EQ(modeOf(path), 0600);
    // Generating again replaces the service's own earlier file.
    test::run(service.writeGeneratedFile(QStringLiteral("Teklif 12.pdf"), "second"));
    EXPECT_EQ(read(path), QByteArray("second"));

    // A generated name must be a plain file name. An empty name, ".." or a name with a separator
    // is refused here, whereas openOnComputer reduces such names to a usable one.
    for (const QString &bad : {QStringLiteral("../escape.pdf"), QStringLiteral(".."), QString(), QStringLiteral("a/b.pdf")})
        EXPECT_THROW(test::run(service.writeGeneratedFile(bad, "x")), LocalFileException) << bad.toStdString();
}

TEST_F(LocalPdfFileServiceTest, opensACopyInDownloads)
{
    LocalPdfFileService service(platform());
    const QString generated = test::run(service.writeGeneratedFile(QStringLiteral("offer.pdf"), "pdf one"));
    // Downloads does not exist yet, so the service creates it along with the copy. The name shown
    // to the user comes from the first argument, not from the generated file.
    test::run(service.openOnComputer(QStringLiteral("Teklif 12.pdf"), generated));
    const QString target = root() + QStringLiteral("/Downloads/Teklif 12.pdf");
    EXPECT_EQ(opened, QStringList{target});
    EXPECT_EQ(read(target), QByteArray("pdf one"));

    // The same document again: the identical copy is reused, nothing new appears.
    test::run(service.openOnComputer(QStringLiteral("Teklif 12.pdf"), generated));
    EXPECT_EQ(opened.last(), target);
    // One file means that the second opening did not add a numbered copy such as "Teklif 12
    // (1).pdf".
    EXPECT_EQ(QDir(root() + QStringLiteral("/Downloads")).entryList(QDir::Files).size(), 1);
}

TEST_F(LocalPdfFileServiceTest, neverReplacesADifferentFileInDownloads)
{
    // Both the wanted name and its first numbered variant are taken by other content, so the
    // search has to go on to (2).
    write(root() + QStringLiteral("/Downloads/Teklif.pdf"), "the user's own file");
    write(root() + QStringLiteral("/Downloads/Teklif (1).pdf"), "another one");
    LocalPdfFileService service(platform());
    const QString generated = test::run(service.writeGeneratedFile(QStringLiteral("x.pdf"), "new offer"));
    test::run(service.openOnComputer(QStringLiteral("Teklif.pdf"), generated));
    EXPECT_EQ(read(root() + QStringLiteral("/Downloads/Teklif.pdf")), QByteArray("the user's own file"));
    EXPECT_EQ(read(root() + QStringLiteral("/Downloads/Teklif (1).pdf")), QByteArray("another one"));
    EXPECT_EQ(opened, QStringList{root() + QStringLiteral("/Downloads/Teklif (2).pdf")});
    EXPECT_EQ(read(opened.first()), QByteArray("new offer"));
}

TEST_F(LocalPdfFileServiceTest, aNameFromRecordDataStaysInsideDownloads)
{
    LocalPdfFileService service(platform());
    const QString generated = test::run(service.writeGeneratedFile(QStringLiteral("offer.pdf"), "pdf"));
    // Only the last part of the name, outside.pdf, is kept.
    test::run(service.openOnComputer(QStringLiteral("../../outside.pdf"), generated));
    EXPECT_EQ(opened, QStringList{root() + QStringLiteral("/Downloads/outside.pdf")});
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/outside.pdf")));

    // ".." leaves no usable file name, so the generated file's own name, offer.pdf, is used
    // instead.
    test::run(service.openOnComputer(QStringLiteral(".."), generated));
    EXPECT_EQ(opened.last(), root() + QStringLiteral("/Downloads/offer.pdf"));
}

TEST_F(LocalPdfFileServiceTest, withoutDownloadsOrWhenTheCopyFailsTheGeneratedFileOpens)
{
    {
        LocalPdfFileService service(platform(true, false));
        const QString generated = test::run(service.writeGeneratedFile(QStringLiteral("a.pdf"), "pdf"));
        test::run(service.openOnComputer(QStringLiteral("a.pdf"), generated));
        // Without a Downloads folder there is no copy, and the opener gets the generated path
        // itself.
        EXPECT_EQ(opened.last(), generated);
    }
    {
        // Downloads is a file, not a folder: the copy fails and says so once.
        write(root() + QStringLiteral("/Downloads"), "not a folder");
        test::DebugLogCapture log;
        LocalPdfFileService service(platform());
        const QString generated = test::run(service.writeGeneratedFile(QStringLiteral("b.pdf"), "pdf"));
        test::run(service.openOnComputer(QStringLiteral("b.pdf"), generated));
        // The failed copy must not fail the whole call: the generated file is still there and is
        // opened in its place.
        EXPECT_EQ(opened.last(), generated);
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().startsWith(QStringLiteral("LocalPdfFileService: Downloads copy failed, opening source. ")))
            << log.lines().first().toStdString();
    }
}

TEST_F(LocalPdfFileServiceTest, openFailuresReachTheCaller)
{
    // Without Downloads the opened path is the generated one, so the path in the exception can be
    // compared with it directly.
    LocalPdfFileService service(platform(true, false));
    const QString generated = test::run(service.writeGeneratedFile(QStringLiteral("a.pdf"), "pdf"));

    // The desktop opener answers false when no program opens PDFs: the caller learns where the
    // file lies.
    openResult = {LocalPdfFileService::OpenStatus::Failed, QStringLiteral("no application for PDF")};
    try {
        test::run(service.openOnComputer(QStringLiteral("a.pdf"), generated));
        // Reached only if nothing was thrown. An exception of another type passes the handler
        // below and fails the test through the test framework.
        ADD_FAILURE() << "opened";
    } catch (const NoDefaultApplicationException &error) {
        EXPECT_EQ(error.message(), QStringLiteral("no application for PDF"));
        EXPECT_EQ(error.path(), generated);
    }

    // Capturing starts only now, so the count below covers the second attempt alone.
    test::DebugLogCapture log;
    // Unavailable differs from Failed: opening is not possible at all here, so the caller gets the
    // general file exception and one log line is written.
    openResult = {LocalPdfFileService::OpenStatus::Unavailable, QStringLiteral("no desktop services")};
    EXPECT_THROW(test::run(service.openOnComputer(QStringLiteral("a.pdf"), generated)), LocalFileException);
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().contains(QStringLiteral("not available")));
}

TEST_F(LocalPdfFileServiceTest, aDesktopThatNamesNoPdfProgramIsToldBeforeOpening)
{
    // xdg-open reports success as soon as it starts, also when no program takes the file: the
    // desktop's own answer decides first, and only "no program" stops the opening.
    struct Case {
        const char *name;
        std::optional<bool> desktopAnswer;
        bool opens;
    };
    const Case cases[] = {
        {"no program", false, false},
        {"a program", true, true},
        {"cannot tell", std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole loop, so paths from the round before would spoil the
        // comparison.
        opened.clear();
        LocalPdfFileService::Platform p = platform();
        const std::optional<bool> answer = c.desktopAnswer;
        // This lambda is no coroutine itself. It passes its captured value to desktopAnswers,
        // which copies it, so the task does not depend on the lambda's lifetime.
        p.hasPdfApplication = [answer] { return desktopAnswers(answer); };
        LocalPdfFileService service(p);
        const QString generated = test::run(service.writeGeneratedFile(QStringLiteral("offer.pdf"), "pdf"));
        const QString copy = root() + QStringLiteral("/Downloads/offer.pdf");
        // A copy from an earlier round would be identical and reused. Removing it makes each round
        // prove that it creates its own.
        QFile::remove(copy);
        // Both outcomes check c.opens, so a row fails when it opens against expectation and also
        // when it throws against expectation.
        try {
            test::run(service.openOnComputer(QStringLiteral("offer.pdf"), generated));
            EXPECT_TRUE(c.opens);
            EXPECT_EQ(opened, QStringList{copy});
        } catch (const NoDefaultApplicationException &error) {
            EXPECT_FALSE(c.opens);
            EXPECT_TRUE(opened.isEmpty());
            // The copy in Downloads is where the user finds the file.
            EXPECT_EQ(error.path(), copy);
            EXPECT_EQ(read(copy), QByteArray("pdf"));
        }
    }
}
