#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace quorvalin {

// This machine's public address, as an echo endpoint (the deployment setting publicIpEchoUrl)
// sees it. The lookup lies on the sign-in path, so it is short and never fails.
class SessionIpService {
public:
    static constexpr std::chrono::milliseconds kTimeLimit{1200};
    // Longer than any IPv6 text; a longer body is no address.
    static constexpr qsizetype kMaxBodyBytes = 64;

    // The deployment's echo address unless another is given (tests).
    explicit SessionIpService(std::optional<QString> echoUrl = std::nullopt);
    ~SessionIpService();

    // The address, or nothing: no endpoint configured, a status other than 200, no answer
    // within kTimeLimit on the clock, a network error, or a body that is not an IP literal.
    QCoro::Task<std::optional<QString>> fetchPublicIp();

    // The address in a body: the trimmed text when it is an IPv4 or IPv6 literal (no host
    // names, scopes or shortened IPv4 forms), in its usual spelling.
    static std::optional<QString> addressFromBody(const QByteArray &body);

private:
    QString echoUrl() const;

    std::optional<QString> m_echoUrl;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

} // namespace quorvalin
