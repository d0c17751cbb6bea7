#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace quorvalin {

// The HTTP GET of one rate source: one connection pool per source, a time limit on Clock and a
// cap on the body, since the answer comes from outside.
class ExchangeRateHttpClient {
public:
    static constexpr std::chrono::milliseconds kTimeLimit{10000};
    static constexpr qsizetype kMaxBodyBytes = 1024 * 1024;

    struct Response {
        int status = 0;
        QByteArray body;
    };

    ExchangeRateHttpClient();
    ~ExchangeRateHttpClient();
    ExchangeRateHttpClient(const ExchangeRateHttpClient &) = delete;
    ExchangeRateHttpClient &operator=(const ExchangeRateHttpClient &) = delete;

    // The answer's status and body. ExchangeRateRequestException (the message starts with
    // `sourceName`) when no answer came within kTimeLimit, the transport failed or the body is
    // larger than kMaxBodyBytes. Statuses are the caller's to judge.
    QCoro::Task<Response> get(QUrl url, QString sourceName);

    // Requests that ended, whatever their outcome (tests wait on it before moving the clock).
    int finishedRequests() const { return m_finishedRequests; }

    // The base address with the path appended and the query set; nothing unless the base is an
    // http or https address with a host.
    static std::optional<QUrl> endpoint(const QString &baseUrl, const QString &path, const QString &query = {});

private:
    std::unique_ptr<QNetworkAccessManager> m_network;
    int m_finishedRequests = 0;
};

} // namespace quorvalin
