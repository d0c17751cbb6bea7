/*
 * Builds request addresses and runs GET requests with a time limit and a body size cap. get()
 * starts the request, lets signal handlers abort an oversized one, and waits for an outcome that
 * separates transport failure, excess size and an HTTP answer. The first two and a time-out become
 * exceptions naming the source; an HTTP error status is returned to the caller with its body. The
 * reply is guarded by a QPointer and the size flag is shared, because handlers and the waiting
 * coroutine both use them.
 */
#include "features/exchange_rates/services/exchange_rate_http_client.h"

#include "features/exchange_rates/models/exchange_rate_request_exception.h"
#include "platform/clock/time_limit.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QVariant>

#include <memory>

#include <QCoroSignal>

namespace quorvalin {

namespace {

// The result of one reply. Status and body are filled in once an HTTP status has arrived, and
// count only when neither flag is set.
struct RateReplyOutcome {
    bool transportFailed = false;
    bool oversize = false;
    int status = 0;
    QByteArray body;
};

QCoro::Task<RateReplyOutcome> rateReplyOutcomeOf(QPointer<QNetworkReply> reply, std::shared_ptr<bool> oversize)
{
    // A reply that has already finished will not emit the signal again, so waiting for it would
    // last until the time limit.
    if (reply && !reply->isFinished()) {
        auto finishing = qCoro(reply.data(), &QNetworkReply::finished);
        co_await finishing;
    }
    RateReplyOutcome outcome;
    // Tested before the error code, since the abort that follows an oversized body would otherwise
    // look like a transport failure.
    if (*oversize) {
        outcome.oversize = true;
        co_return outcome;
    }
    if (!reply) {
        outcome.transportFailed = true;
        co_return outcome;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status attribute means no HTTP answer was received, for instance after a failed
    // connection.
    if (!status.isValid()) {
        outcome.transportFailed = true;
        co_return outcome;
    }
    outcome.status = status.toInt();
    // Reading one byte past the cap tells a body of exactly the cap, which is accepted, from a
    // longer one without reading the rest.
    outcome.body = reply->read(ExchangeRateHttpClient::kMaxBodyBytes + 1);
    outcome.oversize = outcome.body.size() > ExchangeRateHttpClient::kMaxBodyBytes;
    // An error status is the caller's to judge; any other error cut the answer off.
    const int error = reply->error();
    // Qt groups errors from HTTP 4xx and 5xx answers in these two ranges; such replies are
    // complete answers, not broken transfers.
    const bool statusError = (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
                             || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    if (error != QNetworkReply::NoError && !statusError)
        outcome.transportFailed = true;
    co_return outcome;
}

} // namespace

ExchangeRateHttpClient::ExchangeRateHttpClient() : m_network(std::make_unique<QNetworkAccessManager>()) {}

ExchangeRateHttpClient::~ExchangeRateHttpClient() = default;

// Joins a base address and a path, or gives nothing unless the base is a valid http or https URL
// with a host. Trailing slashes of the base are dropped first: base path "/api//" with "/latest"
// becomes "/api/latest". The path should therefore bring its own leading slash.
std::optional<QUrl> ExchangeRateHttpClient::endpoint(const QString &baseUrl, const QString &path, const QString &query)
{
    QUrl url(baseUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    QString basePath = url.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + path);
    // A null string removes the query altogether, while an empty non-null one would leave a bare
    // "?" at the end.
    url.setQuery(query.isEmpty() ? QString() : query);
    url.setFragment(QString());
    return url;
}

QCoro::Task<ExchangeRateHttpClient::Response> ExchangeRateHttpClient::get(QUrl url, QString sourceName)
{
    QNetworkRequest request(url);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QPointer<QNetworkReply> reply = m_network->get(request);
    auto oversize = std::make_shared<bool>(false);
    // A body past the cap is not taken in: the request ends at once.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, oversize] {
        // A missing length header converts to 0 and passes, so the readyRead handler below has to
        // catch bodies sent without one.
        if (reply && reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxBodyBytes) {
            *oversize = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, oversize] {
        // Nothing reads the body before the reply finishes, so the bytes available are the whole
        // body received so far.
        if (reply && reply->bytesAvailable() > kMaxBodyBytes) {
            *oversize = true;
            reply->abort();
        }
    });
    auto answering = rateReplyOutcomeOf(reply, oversize);
    auto limited = withTimeLimit(std::move(answering), kTimeLimit);
    const std::optional<RateReplyOutcome> answer = co_await limited;
    if (reply) {
        // After a time-out the request is dropped; a late answer is never read.
        reply->abort();
        // The network manager leaves deleting the reply to its user. Deletion is deferred to the
        // event loop because this code may be running from one of the reply's own signals.
        reply->deleteLater();
    }
    // Counted before the outcome is examined, so requests that time out or fail are included.
    ++m_finishedRequests;
    if (!answer)
        throw ExchangeRateRequestException(sourceName + QStringLiteral(" request timed out"));
    if (answer->oversize)
        throw ExchangeRateRequestException(sourceName + QStringLiteral(" response is too large"));
    if (answer->transportFailed)
        throw ExchangeRateRequestException(sourceName + QStringLiteral(" request failed"));
    co_return Response{answer->status, answer->body};
}

} // namespace quorvalin
