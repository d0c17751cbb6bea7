/*
 * Delivers a mail by writing it as a file into a folder instead of sending it. send() builds the
 * message first, so an invalid mail throws before anything is written, then waits for a pool
 * thread to do the writing. The last path changes only after a successful write, and the transport
 * must live until send() has finished.
 */
#include "platform/mail/outbox_mail_transport.h"

#include "platform/clock/clock.h"
#include "platform/files/atomic_file_writer.h"
#include "platform/mail/mail_exception.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <QUuid>
#include <QtConcurrent>

#include <QCoroFuture>

namespace quorvalin {

QString OutboxMailTransport::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("outbox"));
}

OutboxMailTransport::OutboxMailTransport(QString folder) : m_folder(std::move(folder)) {}

QCoro::Task<void> OutboxMailTransport::send(MailMessage message)
{
    // One reading of the clock serves both the Date header and the file name.
    const QDateTime now = Clock::instance().nowUtc();
    const QByteArray mime = message.toMime(now);
    // The time first so that a folder listing shows the mails in order; the random part keeps
    // two mails of the same second apart.
    const QString name = now.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + QLatin1Char('-')
        + QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".eml");
    const QString path = QDir(m_folder).filePath(name);
    // The lambda holds its own copies, so the worker shares no variable with the coroutine.
    auto writing = QtConcurrent::run([path, mime] { return AtomicFileWriter::write(path, mime); });
    const QString error = co_await writing;
    if (!error.isEmpty())
        throw MailException(QString::fromLatin1(MailException::kWriteFailed), error);
    m_lastFilePath = path;
    qDebug().noquote() << "Mail written to the outbox:" << path;
}

} // namespace quorvalin
