#include "features/auth/widgets/user_profile_avatar_image.h"

#include <QJSValue>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quorvalin {

UserProfileAvatarImage::UserProfileAvatarImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(&m_source, &UserProfileAvatarImageSource::changed, this, [this] {
        update();
        Q_EMIT imageChanged();
    });
}

QByteArray UserProfileAvatarImage::bytesOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    if (value.canConvert<QJSValue>()) {
        const QJSValue script = value.value<QJSValue>();
        const QVariant inner = script.toVariant();
        if (inner.typeId() == QMetaType::QByteArray)
            return inner.toByteArray();
    }
    return {};
}

void UserProfileAvatarImage::setPendingBytes(const QVariant &bytes)
{
    m_pendingBytes = bytes;
    Q_EMIT pendingBytesChanged();
    syncInputs();
}

void UserProfileAvatarImage::setPhotoBase64(const QString &text)
{
    if (text == m_photoBase64)
        return;
    m_photoBase64 = text;
    Q_EMIT photoBase64Changed();
    syncInputs();
}

void UserProfileAvatarImage::setPhotoUrl(const QString &address)
{
    if (address == m_photoUrl)
        return;
    m_photoUrl = address;
    Q_EMIT photoUrlChanged();
    syncInputs();
}

void UserProfileAvatarImage::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    syncInputs();
}

void UserProfileAvatarImage::syncInputs()
{
    // The first inputs arrive one by one while QML builds the item: start once they are all set.
    if (!isComponentComplete())
        return;
    m_source.setInputs(bytesOf(m_pendingBytes), m_photoBase64, m_photoUrl);
}

void UserProfileAvatarImage::paint(QPainter *painter)
{
    const QImage &image = m_source.image();
    if (image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QRectF bounds(0, 0, width(), height());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    QPainterPath circle;
    circle.addEllipse(bounds);
    painter->setClipPath(circle);
    // Cover the circle, cutting the longer side of a non-square image evenly.
    const double scale = std::max(bounds.width() / image.width(), bounds.height() / image.height());
    const QSizeF drawn(image.width() * scale, image.height() * scale);
    const QRectF target(bounds.center().x() - drawn.width() / 2, bounds.center().y() - drawn.height() / 2, drawn.width(), drawn.height());
    painter->drawImage(target, image);
}

} // namespace quorvalin
