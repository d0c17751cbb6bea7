/*
 * Writes generated files into a private folder and, on request, copies one to Downloads and opens
 * it. Folder, Downloads and opener all come through m_platform, so the flow itself does not depend
 * on the real desktop. Helpers report trouble as text or exceptions: a failed Downloads copy falls
 * back to the generated file, while a failed write or open reaches the caller. The one piece of
 * changing state is m_fallbackDirectory, which keeps the substitute folder for later calls.
 */
#include "common/services/local_pdf_file_service.h"

#include "common/services/local_file_exception.h"
#include "common/services/no_default_application_exception.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/files/private_files.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <QCoroProcess>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvalin {

namespace {

constexpr int kMaxNumberedCopies = 1000;

// Makes the folder (and its parents) and checks that it is a real folder of this user, open to
// no one else; an error text otherwise.
QString makePrivateDirectory(const QString &path)
{
    if (!PrivateFiles::makeFolder(path))
        return QStringLiteral("cannot create ") + path;
    const QByteArray native = QFile::encodeName(path);
    // lstat describes a symbolic link itself rather than its target, so a link at this path fails
    // the folder test below instead of being followed.
    struct stat status {};
    if (::lstat(native.constData(), &status) != 0)
        return QStringLiteral("cannot inspect ") + path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISDIR(status.st_mode))
        return path + QStringLiteral(" is not a folder");
    // Ownership is settled before the mode: a folder of another user stays under that user's
    // control whatever its bits say.
    if (status.st_uid != ::geteuid())
        return path + QStringLiteral(" belongs to another user");
    // Only the nine permission bits are compared. A folder at 0755 is tightened to 0700, and one
    // already at 0700 is left alone.
    if ((status.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0)
        return QStringLiteral("cannot restrict ") + path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    // An empty text means success; callers test for exactly that.
    return {};
}

// Refuses names that would change the folder when appended to a path, and the null character, at
// which the system calls would end the name.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool sameContent(const QString &a, const QString &b)
{
    QFile left(a);
    QFile right(b);
    // Comparing sizes first settles most differences without reading. A file that cannot be opened
    // counts as different, so it is not reused.
    if (left.size() != right.size() || !left.open(QIODevice::ReadOnly) || !right.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunk = 1 << 16;
    while (!left.atEnd()) {
        if (left.read(chunk) != right.read(chunk))
            return false;
    }
    // Catches a right-hand file that still has data after the left one ended.
    return right.atEnd();
}

// "name (n).ext" for n > 0.
QString numberedPath(const QString &folder, const QString &fileName, int number)
{
    if (number == 0)
        return folder + QLatin1Char('/') + fileName;
    // Splits at the last dot, so "a.tar.gz" with 1 becomes "a.tar (1).gz". A leading dot is not an
    // extension: ".pdf" with 2 becomes ".pdf (2)".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? fileName.left(dot) : fileName;
    const QString extension = dot > 0 ? fileName.mid(dot) : QString();
    return folder + QLatin1Char('/') + base + QStringLiteral(" (%1)").arg(number) + extension;
}

// Copies source into folder under fileName without replacing a different file: an identical
// file already there is used as it is, otherwise the next free numbered name is created
// exclusively.
QString copyWithoutReplacing(const QString &source, const QString &folder, const QString &fileName)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw LocalFileException(QStringLiteral("cannot read ") + source + QStringLiteral(": ") + input.errorString());
    // Read once and kept in memory, so each attempt writes the same bytes.
    const QByteArray content = input.readAll();

    // Number 0 is the plain name, followed by 1 to 999.
    for (int number = 0; number < kMaxNumberedCopies; ++number) {
        const QString candidate = numberedPath(folder, fileName, number);
        QFile output(candidate);
        // NewOnly makes the existence test and the creation one step, so a file that appears in
        // between is not overwritten.
        if (!output.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // exists follows links and is false for a dangling one, so the link test is needed to
            // recognise that name as taken.
            if (QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink()) {
                // A link is not reused even when its target has the same content; the next number
                // is tried.
                if (!QFileInfo(candidate).isSymLink() && sameContent(source, candidate))
                    return candidate;
                continue;
            }
            // The name is free, so the cause lies elsewhere, such as a folder without write
            // permission, and further numbers would not help.
            throw LocalFileException(QStringLiteral("cannot create ") + candidate + QStringLiteral(": ")
                                     + output.errorString());
        }
        // QFile buffers writes, so the flush brings out errors such as a full disk while the file
        // can still be withdrawn.
        if (output.write(content) != content.size() || !output.flush()) {
            // The error text is taken before close and remove, which can change it. Removing the
            // partial file keeps it from occupying the name on the next attempt.
            const QString error = output.errorString();
            output.close();
            QFile::remove(candidate);
            throw LocalFileException(QStringLiteral("cannot write ") + candidate + QStringLiteral(": ") + error);
        }
        return candidate;
    }
    throw LocalFileException(QStringLiteral("no free file name for ") + fileName + QStringLiteral(" in ") + folder);
}

// On Linux the desktop opener (xdg-open) starts and only then finds that no program takes the
// file, so QDesktopServices reports success. xdg-mime names the program it would choose.
QCoro::Task<std::optional<bool>> desktopNamesPdfApplication()
{
#if defined(Q_OS_LINUX)
    QProcess process;
    process.setProgram(QStringLiteral("xdg-mime"));
    // Arguments are passed as a list, without a shell to interpret them.
    process.setArguments({QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
    process.setProcessChannelMode(QProcess::SeparateChannels);
    auto coProcess = qCoro(&process);
    auto starting = coProcess.start(QIODevice::ReadOnly, std::chrono::milliseconds(2000));
    const bool started = co_await starting;
    // A missing xdg-mime means unknown, not that no PDF program exists.
    if (!started)
        co_return std::nullopt;
    auto finishing = coProcess.waitForFinished(std::chrono::milliseconds(3000));
    const bool finished = co_await finishing;
    // The limits are 2 seconds to start and 3 to finish. A slow or crashed query also ends as
    // unknown, so the caller still tries to open the file.
    if (!finished || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        co_return std::nullopt;
    }
    const QString desktopFile = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // xdg-mime prints the chosen desktop entry, or nothing when there is no default, so empty
    // output means no.
    co_return !desktopFile.isEmpty();
#else
    co_return std::nullopt;
#endif
}

} // namespace

LocalPdfFileService::Platform LocalPdfFileService::systemPlatform()
{
    Platform platform;
    platform.applicationTemporaryDirectory = []() -> std::optional<QString> {
        // The system temporary folder is shared by every user here; the application's own cache
        // folder is private to the user.
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (cache.isEmpty())
            return std::nullopt;
        return cache + QStringLiteral("/generated");
    };
    platform.downloadsDirectory = []() -> std::optional<QString> {
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        if (downloads.isEmpty())
            return std::nullopt;
        return downloads;
    };
    platform.systemTemporaryDirectory = [] { return QDir::tempPath(); };
    platform.openWithDefaultApplication = [](const QString &path) -> OpenResult {
        // The cast also fails for a plain QCoreApplication or none at all. This is kept apart from
        // Failed because openOnComputer throws a different exception for each.
        if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            return {OpenStatus::Unavailable, QStringLiteral("the desktop services need a running application")};
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
            return {OpenStatus::Failed, QStringLiteral("no application could open ") + path};
        return {OpenStatus::Opened, {}};
    };
    platform.hasPdfApplication = [] { return desktopNamesPdfApplication(); };
    return platform;
}

LocalPdfFileService::LocalPdfFileService(Platform platform) : m_platform(std::move(platform)) {}

LocalPdfFileService &LocalPdfFileService::instance()
{
    static LocalPdfFileService service;
    return service;
}

// Tries the application's folder first on each call, so the service returns to it as soon as it
// works again. Otherwise it reuses the remembered fallback if that still passes the checks, and
// creates a new one last.
QString LocalPdfFileService::ensureDirectoryNow()
{
    QString error;
    // Calling an empty std::function would throw, so a platform without this entry is treated as
    // having no folder.
    const std::optional<QString> own = m_platform.applicationTemporaryDirectory
                                           ? m_platform.applicationTemporaryDirectory()
                                           : std::nullopt;
    if (own) {
        error = makePrivateDirectory(*own);
        if (error.isEmpty())
            return *own;
    } else {
        error = QStringLiteral("no application temporary folder");
    }
    qDebug().noquote() << "LocalPdfFileService: platform path service unavailable, using the system temporary directory:"
                       << error;

    // A private folder of this process inside the system temporary folder, made with a
    // unique name so that no other user can have placed it.
    if (!m_fallbackDirectory.isEmpty() && makePrivateDirectory(m_fallbackDirectory).isEmpty())
        return m_fallbackDirectory;
    // mkdtemp replaces the six X characters inside this buffer and creates the folder with mode
    // 0700, so the array holds the real name afterwards.
    QByteArray pattern = QFile::encodeName(m_platform.systemTemporaryDirectory() + QStringLiteral("/quorvalin-XXXXXX"));
    // mkdtemp creates only the last part of the path; its parent has to exist.
    QDir().mkpath(m_platform.systemTemporaryDirectory());
    if (!::mkdtemp(pattern.data()))
        throw LocalFileException(QStringLiteral("cannot create a private temporary folder: ")
                                 + QString::fromLocal8Bit(std::strerror(errno)));
    m_fallbackDirectory = QFile::decodeName(pattern);
    return m_fallbackDirectory;
}

QCoro::Task<QString> LocalPdfFileService::ensureTemporaryDirectory()
{
    // Nothing is awaited here; an exception is kept in the task and reaches whoever awaits it.
    co_return ensureDirectoryNow();
}

QCoro::Task<QString> LocalPdfFileService::writeGeneratedFile(const QString &fileName, const QByteArray &content)
{
    // Checked before any folder is made, so a refused name leaves nothing on disk.
    if (!isPlainFileName(fileName))
        throw LocalFileException(QStringLiteral("not a plain file name: ") + fileName);
    const QString path = ensureDirectoryNow() + QLatin1Char('/') + fileName;
    const QString error = AtomicFileWriter::write(path, content);
    if (!error.isEmpty())
        throw LocalFileException(error);
    co_return path;
}

QString LocalPdfFileService::resolveAccessiblePath(const QString &fileName, const QString &generatedPath)
{
    try {
        const std::optional<QString> downloads = m_platform.downloadsDirectory ? m_platform.downloadsDirectory()
                                                                               : std::nullopt;
        if (!downloads)
            return generatedPath;
        if (!QDir().mkpath(*downloads))
            throw LocalFileException(QStringLiteral("cannot create ") + *downloads);
        // Only the name counts: a name from record data must not lead out of Downloads.
        QString name = QFileInfo(fileName).fileName();
        // "../x.pdf" has already been cut to "x.pdf", but ".." or a name ending in a slash leaves
        // nothing usable, so the generated file's own name is taken.
        if (!isPlainFileName(name))
            name = QFileInfo(generatedPath).fileName();
        const QString target = *downloads + QLatin1Char('/') + name;
        // The file is already at its target, so there is nothing to copy.
        if (QFileInfo(generatedPath).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
            return generatedPath;
        return copyWithoutReplacing(generatedPath, *downloads, name);
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("LocalPdfFileService: Downloads copy failed, opening source. ")
                                  + QString::fromStdString(error.what());
        // The copy is a convenience: a std::exception here is logged and the generated file is
        // opened in its place.
        return generatedPath;
    }
}

QCoro::Task<void> LocalPdfFileService::openOnComputer(const QString &fileName, const QString &generatedPath)
{
    // Copying comes before the question about programs, so the exception can name a file the user
    // can find. The local path also matters after the co_await, when the strings behind the
    // reference parameters may be gone. The service itself must live until the task ends.
    const QString path = resolveAccessiblePath(fileName, generatedPath);
    if (m_platform.hasPdfApplication) {
        auto asking = m_platform.hasPdfApplication();
        const std::optional<bool> known = co_await asking;
        // An empty optional does not equal false, so an unknown answer goes on to the opener; only
        // a definite no stops here.
        if (known == false)
            throw NoDefaultApplicationException(path, QStringLiteral("the desktop names no program for PDF files"));
    }
    const OpenResult result = m_platform.openWithDefaultApplication(path);
    switch (result.status) {
    case OpenStatus::Opened:
        co_return;
    case OpenStatus::Unavailable:
        qDebug().noquote() << "LocalPdfFileService: the file-opening service is not available:" << result.message;
        throw LocalFileException(result.message);
    case OpenStatus::Failed:
        throw NoDefaultApplicationException(path, result.message);
    }
}

} // namespace quorvalin
