/*
 * Asks an HTTP echo endpoint for this machine's public address and returns it as checked text, or
 * nothing. fetchPublicIp() checks the URL, starts the request and waits under a time limit for
 * echoAnswerOf(), which passes the body of a good reply to addressFromBody(). The size of the body
 * is checked both while it arrives and when it is read.
 */
#include "features/auth/services/session_ip_service.h"

#include "core/app/deployment_settings.h"
#include "platform/clock/time_limit.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <algorithm>

#include <QCoroSignal>

namespace quorvalin {

namespace {

bool isAddressCharacter(char c)
{
    // Leaving out "%" turns away scoped addresses such as "fe80::1%eth0", which QHostAddress would
    // accept.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '.' || c == ':';
}

QCoro::Task<std::optional<QString>> echoAnswerOf(QPointer<QNetworkReply> reply)
{
    // finished is not emitted again for a finished reply, so waiting for it then would not end.
    // The QPointer turns null if the reply is deleted during the wait.
    if (reply && !reply->isFinished()) {
        auto finishing = qCoro(reply.data(), &QNetworkReply::finished);
        co_await finishing;
    }
    if (!reply || reply->error() != QNetworkReply::NoError
        || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        co_return std::nullopt;
    // Reads one byte past the limit, so that a body of 65 bytes is refused as too long instead of
    // being cut to 64 and perhaps accepted.
    co_return SessionIpService::addressFromBody(reply->read(SessionIpService::kMaxBodyBytes + 1));
}

} // namespace

SessionIpService::SessionIpService(std::optional<QString> echoUrl)
    : m_echoUrl(std::move(echoUrl)), m_network(std::make_unique<QNetworkAccessManager>())
{
}

// Defined here because the header only forward-declares QNetworkAccessManager, and the unique_ptr
// needs the full type to delete it.
SessionIpService::~SessionIpService() = default;

QString SessionIpService::echoUrl() const
{
    return m_echoUrl ? *m_echoUrl : DeploymentSettings::instance().publicIpEchoUrl;
}

std::optional<QString> SessionIpService::addressFromBody(const QByteArray &body)
{
    if (body.size() > kMaxBodyBytes)
        return std::nullopt;
    const QByteArray text = body.trimmed();
    // The empty case needs its own test, since all_of is true for an empty range.
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), isAddressCharacter))
        return std::nullopt;
    QHostAddress address;
    if (!address.setAddress(QString::fromLatin1(text)))
        return std::nullopt;
    // Qt also takes "10.1" for 10.0.0.1; an echo answers the full dotted form.
    if (address.protocol() == QAbstractSocket::IPv4Protocol && text.count('.') != 3)
        return std::nullopt;
    // Gives one spelling per address: "2001:DB8::0001" becomes "2001:db8::1".
    return address.toString();
}

QCoro::Task<std::optional<QString>> SessionIpService::fetchPublicIp()
{
    // An empty setting, or one without a scheme, yields no host and ends below without a request.
    const QUrl url(echoUrl().trimmed());
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        co_return std::nullopt;

    QNetworkRequest request(url);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QPointer<QNetworkReply> reply = m_network->get(request);
    // More than an address is not read: the body stops being taken in at once.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        // abort() finishes the reply with an error, so echoAnswerOf() wakes up and answers
        // nothing.
        if (reply && reply->bytesAvailable() > kMaxBodyBytes)
            reply->abort();
    });
    auto answering = echoAnswerOf(reply);
    auto limited = withTimeLimit(std::move(answering), kTimeLimit);
    // The outer optional is empty after a time-out, the inner one when the reply held no usable
    // address.
    const std::optional<std::optional<QString>> answer = co_await limited;
    if (reply) {
        // After a time-out the request is dropped; its late answer is never read.
        reply->abort();
        // Deletion is left to the event loop because this coroutine may have been resumed from the
        // reply's own finished signal.
        reply->deleteLater();
    }
    if (!answer)
        co_return std::nullopt;
    const std::optional<QString> address = *answer;
    co_return address;
}

} // namespace quorvalin
