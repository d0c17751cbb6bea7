/*
 * Downloads a photo under a size cap and a time limit, and reports every refusal as an empty
 * result. load checks the address and hands it to fetch, which starts the request and attaches the
 * handlers that can cut it short; photoReplyBody waits for the end and judges the answer. A shared
 * flag links them: a handler sets it before aborting, so the waiting side sees a refusal whatever
 * state the reply is in. The reply is held through QPointer because it may be destroyed during a
 * wait.
 */
#include "features/auth/services/user_profile_photo_network_loader.h"

#include "features/auth/constants/user_profile_photo_constants.h"
#include "platform/clock/time_limit.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>
#include <QVariant>

#include <QCoroSignal>

#include <memory>

namespace quorvalin {

namespace {

QCoro::Task<std::optional<QByteArray>> photoReplyBody(QPointer<QNetworkReply> reply, std::shared_ptr<bool> refused)
{
    // A finished reply does not emit finished again, so waiting for the signal then would last
    // until the time limit.
    if (reply && !reply->isFinished()) {
        auto finishing = qCoro(reply.data(), &QNetworkReply::finished);
        co_await finishing;
    }
    // The flag is tested first and the null test comes before error(), so a reply that has gone is
    // not dereferenced.
    if (*refused || !reply || reply->error() != QNetworkReply::NoError)
        co_return std::nullopt;
    // An answer without an HTTP status converts to 0 and is refused with the other codes outside
    // 200 to 299.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        co_return std::nullopt;
    // One byte more than the cap is asked for, so a body of exactly the cap passes and a longer
    // one shows itself by its size.
    QByteArray body = reply->read(UserProfilePhotoConstants::kMaxDownloadBytes + 1);
    if (body.size() > UserProfilePhotoConstants::kMaxDownloadBytes || body.isEmpty())
        co_return std::nullopt;
    co_return body;
}

} // namespace

UserProfilePhotoNetworkLoader &UserProfilePhotoNetworkLoader::instance()
{
    // Lives as long as the application object, whose thread its network objects belong to.
    static QPointer<QObject> keeper;
    static UserProfilePhotoNetworkLoader *loader = nullptr;
    // Empty on the first call and again once the application object is gone, so a later
    // application object gets a new loader.
    if (!keeper) {
        delete loader;
        const QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        loader = new UserProfilePhotoNetworkLoader(base.isEmpty() ? std::make_unique<QNetworkAccessManager>()
                                                                  : networkWithDiskCache(QDir(base).filePath(QStringLiteral("profile_photos"))));
        // As a child of the application object it is destroyed with it, and that signal deletes
        // the loader.
        keeper = new QObject(QCoreApplication::instance());
        QObject::connect(keeper, &QObject::destroyed, [] {
            delete loader;
            loader = nullptr;
        });
    }
    return *loader;
}

UserProfilePhotoNetworkLoader::UserProfilePhotoNetworkLoader(std::unique_ptr<QNetworkAccessManager> network)
    : m_network(std::move(network))
{
}

UserProfilePhotoNetworkLoader::~UserProfilePhotoNetworkLoader() = default;

std::unique_ptr<QNetworkAccessManager> UserProfilePhotoNetworkLoader::networkWithDiskCache(const QString &directory)
{
    auto network = std::make_unique<QNetworkAccessManager>();
    // The cache is a child of the manager and goes away with it.
    auto *cache = new QNetworkDiskCache(network.get());
    cache->setCacheDirectory(directory);
    network->setCache(cache);
    return network;
}

std::optional<QUrl> UserProfilePhotoNetworkLoader::loadableAddress(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QUrl url(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QCoro::Task<std::optional<QByteArray>> UserProfilePhotoNetworkLoader::load(QString address, std::stop_token stop)
{
    const std::optional<QUrl> url = loadableAddress(address);
    if (!url)
        co_return std::nullopt;
    auto fetching = fetch(*url, stop);
    const std::optional<QByteArray> bytes = co_await fetching;
    co_return bytes;
}

QCoro::Task<std::optional<QByteArray>> UserProfilePhotoNetworkLoader::fetch(QUrl url, std::stop_token stop)
{
    // A stop requested before the start sends no request and is not counted in m_finishedFetches.
    if (stop.stop_requested())
        co_return std::nullopt;
    QNetworkRequest request(url);
    // A redirect may not leave https.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    QPointer<QNetworkReply> reply = m_network->get(request);
    auto refused = std::make_shared<bool>(false);
    const auto refuse = [reply, refused] {
        *refused = true;
        if (reply)
            reply->abort();
    };
    // A body past the cap is not taken in: the request ends at once.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, refuse] {
        // A missing length header reads as 0 and passes here; the check on readyRead then covers
        // that body.
        if (reply && reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > UserProfilePhotoConstants::kMaxDownloadBytes)
            refuse();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, refuse] {
        // Nothing is read until the reply ends, so the available bytes are the whole body received
        // so far.
        if (reply && reply->bytesAvailable() > UserProfilePhotoConstants::kMaxDownloadBytes)
            refuse();
    });
    // The owner going away ends the fetch on the next turn of the event loop, never inside
    // the owner's destructor.
    const std::stop_callback onStop(stop, [reply, refused] {
        *refused = true;
        if (reply)
            QMetaObject::invokeMethod(reply.data(), &QNetworkReply::abort, Qt::QueuedConnection);
    });
    auto answering = photoReplyBody(reply, refused);
    auto limited = withTimeLimit(std::move(answering), UserProfilePhotoConstants::kDownloadTimeLimit);
    // Two layers: the outer one is empty when the time ran out, the inner one when the reply was
    // refused or failed.
    const std::optional<std::optional<QByteArray>> answer = co_await limited;
    if (reply) {
        // After a time-out the request is dropped; a late answer is never read.
        reply->abort();
        reply->deleteLater();
    }
    // Touches the loader after the wait, so the loader must outlive its running fetches.
    ++m_finishedFetches;
    if (!answer || !*answer)
        co_return std::nullopt;
    const QByteArray body = **answer;
    co_return body;
}

} // namespace quorvalin
