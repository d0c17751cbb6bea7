/*
 * Writes the content to a temporary file, flushes and closes it, renames it over the target and
 * then flushes the folder. The order matters: a rename before the flush could leave an incomplete
 * file under the target's name after a crash. Each failure before the rename removes the temporary
 * file and leaves the target untouched.
 */
#include "platform/files/atomic_file_writer.h"

#include "platform/files/private_files.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace quorvalin {

namespace {
QString systemError(const char *what)
{
    return QString::fromUtf8(what) + QStringLiteral(": ") + QString::fromUtf8(std::strerror(errno));
}
} // namespace

QString AtomicFileWriter::write(const QString &path, const QByteArray &content)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!PrivateFiles::makeFolder(folder))
        return QStringLiteral("cannot create folder ") + folder;

    // It lies in the target's folder because rename() cannot cross file systems. mkstemp()
    // overwrites the six X in this buffer, which then holds the real name.
    QByteArray tempPath = QFile::encodeName(folder + QStringLiteral("/.") + info.fileName()
                                            + QStringLiteral(".XXXXXX"));
    const int fd = ::mkstemp(tempPath.data()); // created exclusively, mode 0600
    if (fd < 0)
        return systemError("cannot create temporary file");

    auto fail = [&](const char *what) {
        // Built first, since close() and unlink() may change errno.
        const QString error = systemError(what);
        ::close(fd);
        ::unlink(tempPath.constData());
        return error;
    };
    qsizetype written = 0;
    while (written < content.size()) {
        // write() may take fewer bytes than asked, so the loop goes on from the count reached.
        const ssize_t n = ::write(fd, content.constData() + written, size_t(content.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail("write failed");
        }
        written += n;
    }
    if (::fsync(fd) != 0)
        return fail("flush failed");
    if (::close(fd) != 0) {
        // Not through fail(), which would close the descriptor a second time.
        const QString error = systemError("close failed");
        ::unlink(tempPath.constData());
        return error;
    }
    if (::rename(tempPath.constData(), QFile::encodeName(path).constData()) != 0) {
        const QString error = systemError("rename failed");
        ::unlink(tempPath.constData());
        return error;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

} // namespace quorvalin
