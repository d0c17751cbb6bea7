#pragma once

#include "platform/mail/mail_transport.h"

namespace quorvalin {

// The embedded transport: each mail becomes an .eml file in the outbox folder, and the debug
// log names the file, so that the mail can be opened with any mail program.
class OutboxMailTransport final : public MailTransport {
public:
    // The folder "outbox" in the application's data location.
    static QString defaultFolder();

    explicit OutboxMailTransport(QString folder = defaultFolder());

    const QString &folder() const { return m_folder; }
    // The path of the last mail written, empty before the first.
    const QString &lastFilePath() const { return m_lastFilePath; }

    QCoro::Task<void> send(MailMessage message) override;

private:
    QString m_folder;
    QString m_lastFilePath;
};

} // namespace quorvalin
