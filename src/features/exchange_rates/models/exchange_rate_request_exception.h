#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <utility>

namespace quorvalin {

// A rate request that failed (transport, time-out, status, size), or every source failing.
class ExchangeRateRequestException : public std::exception {
public:
    explicit ExchangeRateRequestException(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

} // namespace quorvalin
