#pragma once

#include <QProcess>
#include <QStringList>

namespace quorvalin::test {

// The loopback SMTP server (aiosmtpd) that writes what it receives into a folder.
class SmtpSink {
public:
    explicit SmtpSink(const QString &folder, const QStringList &options = {})
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        QStringList{QStringLiteral(QUORVALIN_TEST_DATA "/mail/smtp_sink.py"), folder} + options);
        if (m_process.waitForStarted(10000) && m_process.waitForReadyRead(15000))
            m_port = m_process.readLine().trimmed().toInt();
    }
    ~SmtpSink()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }
    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port = 0;
};

} // namespace quorvalin::test
