#include "features/auth/widgets/user_profile_avatar_image_source.h"

#include "core/utils/detached_task.h"
#include "features/auth/constants/user_profile_photo_constants.h"
#include "features/auth/services/user_profile_photo_network_loader.h"
#include "features/auth/utils/user_profile_photo_decoder.h"

#include <QDebug>
#include <QFuture>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <optional>
#include <utility>

namespace quorvalin {

namespace {

using AvatarKind = UserProfileAvatarImageSource::Kind;

QImage avatarImageFromBytes(const QByteArray &bytes)
{
    return UserProfilePhotoDecoder::decode(bytes, UserProfilePhotoConstants::kMaxShownSide).value_or(QImage());
}

QFuture<QImage> decodeAvatarOnWorker(AvatarKind kind, const QByteArray &bytes, const QString &text)
{
    return QtConcurrent::run([kind, bytes, text] {
        if (kind != AvatarKind::Base64)
            return avatarImageFromBytes(bytes);
        const std::optional<QByteArray> stored = UserProfilePhotoDecoder::bytesFromBase64(text);
        return stored ? avatarImageFromBytes(*stored) : QImage();
    });
}

QCoro::Task<void> loadAvatarImage(QPointer<UserProfileAvatarImageSource> source, UserProfilePhotoNetworkLoader *loader,
                                  quint64 generation, AvatarKind kind, QByteArray bytes, QString text, std::stop_token stop)
{
    if (kind == AvatarKind::Address) {
        auto loading = loader->load(text, stop);
        const std::optional<QByteArray> fetched = co_await loading;
        if (!source || stop.stop_requested())
            co_return;
        if (!fetched) {
            source->publish(generation, QImage());
            co_return;
        }
        bytes = *fetched;
    }
    auto decoding = decodeAvatarOnWorker(kind, bytes, text);
    const QImage image = co_await decoding;
    if (source && !stop.stop_requested())
        source->publish(generation, image);
}

} // namespace

UserProfileAvatarImageSource::UserProfileAvatarImageSource(UserProfilePhotoNetworkLoader *loader, QObject *parent)
    : QObject(parent), m_loader(loader)
{
}

UserProfileAvatarImageSource::~UserProfileAvatarImageSource()
{
    if (m_stop)
        m_stop->request_stop();
}

bool UserProfileAvatarImageSource::showsFallback() const
{
    if (m_kind == Kind::None)
        return true;
    return m_status == Status::Failed && m_kind != Kind::Address;
}

void UserProfileAvatarImageSource::setInputs(const QByteArray &pendingBytes, const QString &photoBase64, const QString &photoUrl)
{
    Kind kind = Kind::None;
    QByteArray bytes;
    QString text;
    if (!pendingBytes.isEmpty()) {
        kind = Kind::PendingBytes;
        bytes = pendingBytes;
    } else if (!photoBase64.isEmpty()) {
        kind = Kind::Base64;
        text = photoBase64;
    } else if (!photoUrl.isEmpty()) {
        kind = Kind::Address;
        text = photoUrl;
    }
    if (kind == m_kind && bytes == m_pendingBytes && text == m_text)
        return;

    if (m_stop)
        m_stop->request_stop();
    m_stop.reset();
    ++m_generation;
    m_kind = kind;
    m_pendingBytes = bytes;
    m_text = text;
    if (kind == Kind::None) {
        setState(Status::Empty, QImage());
        return;
    }
    // Stored photos are small and cheap to check before any work starts.
    if (kind == Kind::Base64 && text.size() > UserProfilePhotoConstants::kMaxBase64Length) {
        setState(Status::Failed, QImage());
        return;
    }
    m_stop = std::make_unique<std::stop_source>();
    ++m_sourcesStarted;
    setState(Status::Loading, QImage());
    UserProfilePhotoNetworkLoader *loader = m_loader ? m_loader : &UserProfilePhotoNetworkLoader::instance();
    DetachedTask::start(loadAvatarImage(QPointer<UserProfileAvatarImageSource>(this), loader, m_generation, kind, bytes, text,
                                        m_stop->get_token()),
                        [](std::exception_ptr) {
                            // A photo that cannot be shown leaves the avatar's background.
                            qDebug() << "UserProfileAvatarImageSource: the photo could not be loaded";
                        });
}

void UserProfileAvatarImageSource::publish(quint64 generation, const QImage &image)
{
    if (generation != m_generation)
        return;
    setState(image.isNull() ? Status::Failed : Status::Ready, image);
}

void UserProfileAvatarImageSource::setState(Status status, QImage image)
{
    m_status = status;
    m_image = std::move(image);
    Q_EMIT changed();
}

} // namespace quorvalin
