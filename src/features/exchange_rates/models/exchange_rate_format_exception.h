#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <utility>

namespace quorvalin {

// An answer of a rate source that does not hold a usable rate where it should.
class ExchangeRateFormatException : public std::exception {
public:
    explicit ExchangeRateFormatException(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}

    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

} // namespace quorvalin
