/*
 * Creates folders and files for their owner alone and takes the rights of group and others from
 * existing ones. secureApplicationFolders() runs secureFolder() on each writable location, which
 * creates the folder if needed, checks its owner, restricts it and then walks its contents.
 * Problems are returned as texts, so one entry that cannot be changed does not stop the others.
 */
#include "platform/files/private_files.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvalin {

namespace {

constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kGroupAndOther = 077;

QString systemError(const QString &what, const QString &path)
{
    return what + QLatin1Char(' ') + path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Folders are tightened before what they hold, so once a folder is 0700 nobody else can swap
// an entry in it between the look and the change.
void secureEntries(const QString &folder, QStringList &errors)
{
    // Hidden and system entries are included, as dot files and broken links would otherwise be
    // left out; without the dot entries the recursion cannot climb or loop.
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        const QByteArray native = QFile::encodeName(path);
        struct stat status {};
        // lstat() describes a link itself, not its target, so the check below can recognise links.
        if (::lstat(native.constData(), &status) != 0) {
            errors.append(systemError(QStringLiteral("cannot inspect"), path));
            continue;
        }
        // Only the owner may normally change a mode, and chmod() on a link would change its
        // target, perhaps outside this folder.
        if (status.st_uid != ::geteuid() || S_ISLNK(status.st_mode))
            continue;
        if (S_ISDIR(status.st_mode)) {
            if ((status.st_mode & 0777) != kPrivateFolderMode && ::chmod(native.constData(), kPrivateFolderMode) != 0) {
                errors.append(systemError(QStringLiteral("cannot restrict"), path));
                // A folder that could not be restricted is not entered.
                continue;
            }
            secureEntries(path, errors);
        } else if (S_ISREG(status.st_mode) && (status.st_mode & kGroupAndOther) != 0) {
            // Keeps the owner's bits and clears the rest: 0644 becomes 0600 and 0755 becomes 0700.
            if (::chmod(native.constData(), status.st_mode & 0700) != 0)
                errors.append(systemError(QStringLiteral("cannot restrict"), path));
        }
    }
}

} // namespace

bool PrivateFiles::makeFolder(const QString &path)
{
    // An absolute path without "." or ".." lets the recursion climb parent by parent until it
    // meets an existing folder or the root, which is its own parent.
    const QString folder = QDir::cleanPath(QDir().absoluteFilePath(path));
    // An existing folder keeps its mode here; secureFolder() is what restricts it.
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).path();
    if (parent != folder && !makeFolder(parent))
        return false;
    if (::mkdir(QFile::encodeName(folder).constData(), kPrivateFolderMode) == 0)
        return true;
    // Another process may have made it in the meantime.
    return errno == EEXIST && QFileInfo(folder).isDir();
}

QString PrivateFiles::prepareFile(const QString &path)
{
    // An existing file is never opened here: closing any descriptor of a file drops every POSIX
    // lock this process holds on it, SQLite's locks of a connection already open included.
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL makes the call fail with EEXIST when the name is taken, so only a file created here
    // is opened and closed.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return {};
    }
    if (errno != EEXIST)
        return systemError(QStringLiteral("cannot create"), path);
    struct stat status {};
    // stat() follows links, so a link to a regular file has its target restricted, unlike in
    // secureEntries().
    if (::stat(native.constData(), &status) != 0)
        return systemError(QStringLiteral("cannot inspect"), path);
    if (S_ISREG(status.st_mode) && (status.st_mode & kGroupAndOther) != 0
        && ::chmod(native.constData(), status.st_mode & 0700) != 0)
        return systemError(QStringLiteral("cannot restrict"), path);
    return {};
}

QStringList PrivateFiles::secureFolder(const QString &path)
{
    if (!makeFolder(path))
        return {QStringLiteral("cannot create folder ") + path};
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::stat(native.constData(), &status) != 0)
        return {systemError(QStringLiteral("cannot inspect"), path)};
    // Checked before any change; the contents of another user's folder are not visited.
    if (status.st_uid != ::geteuid())
        return {path + QStringLiteral(" belongs to another user")};
    if ((status.st_mode & 0777) != kPrivateFolderMode && ::chmod(native.constData(), kPrivateFolderMode) != 0)
        return {systemError(QStringLiteral("cannot restrict"), path)};
    QStringList errors;
    secureEntries(path, errors);
    return errors;
}

QStringList PrivateFiles::applicationFolders()
{
    QStringList folders;
    for (const QStandardPaths::StandardLocation location :
         {QStandardPaths::AppDataLocation, QStandardPaths::AppConfigLocation, QStandardPaths::CacheLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // Two locations can resolve to the same folder, which is then listed once, and an empty
        // text means the location is unknown.
        if (!folder.isEmpty() && !folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

void PrivateFiles::secureApplicationFolders()
{
    for (const QString &folder : applicationFolders()) {
        // Failures are only logged, so the caller goes on even if some entries stay open to
        // others.
        for (const QString &error : secureFolder(folder))
            qDebug().noquote() << "Private files:" << error;
    }
}

} // namespace quorvalin
