#pragma once

#include "features/auth/widgets/user_profile_avatar_image_source.h"

#include <QQuickPaintedItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace quorvalin {

// The photo of UserProfileAvatar, drawn filling a circle. Its inputs are the avatar's; the
// image comes from C++ only (UserProfileAvatarImageSource), never from an address in QML.
class UserProfileAvatarImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The chosen JPEG not yet saved: bytes (an ArrayBuffer in QML), or null.
    Q_PROPERTY(QVariant pendingBytes READ pendingBytes WRITE setPendingBytes NOTIFY pendingBytesChanged)
    Q_PROPERTY(QString photoBase64 READ photoBase64 WRITE setPhotoBase64 NOTIFY photoBase64Changed)
    Q_PROPERTY(QString photoUrl READ photoUrl WRITE setPhotoUrl NOTIFY photoUrlChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY imageChanged)
    // Whether the avatar shows initials or the placeholder instead of a photo.
    Q_PROPERTY(bool showsFallback READ showsFallback NOTIFY imageChanged)
    // Decodes and fetches started so far (a rebuild with the same inputs starts none).
    Q_PROPERTY(int sourcesStarted READ sourcesStarted NOTIFY imageChanged)

public:
    explicit UserProfileAvatarImage(QQuickItem *parent = nullptr);

    QVariant pendingBytes() const { return m_pendingBytes; }
    void setPendingBytes(const QVariant &bytes);
    QString photoBase64() const { return m_photoBase64; }
    void setPhotoBase64(const QString &text);
    QString photoUrl() const { return m_photoUrl; }
    void setPhotoUrl(const QString &address);

    bool hasImage() const { return m_source.status() == UserProfileAvatarImageSource::Status::Ready; }
    bool loading() const { return m_source.status() == UserProfileAvatarImageSource::Status::Loading; }
    bool showsFallback() const { return m_source.showsFallback(); }
    int sourcesStarted() const { return m_source.sourcesStarted(); }

    void paint(QPainter *painter) override;

    // Bytes from QML: a QByteArray (ArrayBuffer) is taken, anything else counts as none.
    static QByteArray bytesOf(const QVariant &value);

Q_SIGNALS:
    void pendingBytesChanged();
    void photoBase64Changed();
    void photoUrlChanged();
    void imageChanged();

protected:
    void componentComplete() override;

private:
    void syncInputs();

    QVariant m_pendingBytes;
    QString m_photoBase64;
    QString m_photoUrl;
    UserProfileAvatarImageSource m_source;
};

} // namespace quorvalin
