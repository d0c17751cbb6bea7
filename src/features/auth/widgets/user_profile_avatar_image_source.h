#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>
#include <stop_token>

namespace quorvalin {

class UserProfilePhotoNetworkLoader;

// The photo an avatar shows, kept from its three inputs. Pending bytes win over the stored
// Base64 text, which wins over the address. A new image is decoded or fetched only when the
// winning input differs from the one the current image came from, so setting the same inputs
// again (a rebuilt list) costs nothing. Decoding runs on a worker; only the newest input
// publishes.
class UserProfileAvatarImageSource : public QObject {
    Q_OBJECT

public:
    enum class Kind { None, PendingBytes, Base64, Address };
    enum class Status {
        Empty,   // no input: the avatar shows initials or the placeholder
        Loading, // decoding or fetching
        Ready,   // image() holds the photo
        Failed,  // the input gave no image
    };

    // Without a loader the process-wide one fetches addresses.
    explicit UserProfileAvatarImageSource(UserProfilePhotoNetworkLoader *loader = nullptr, QObject *parent = nullptr);
    ~UserProfileAvatarImageSource() override;

    void setInputs(const QByteArray &pendingBytes, const QString &photoBase64, const QString &photoUrl);

    Kind kind() const { return m_kind; }
    Status status() const { return m_status; }
    const QImage &image() const { return m_image; }
    // Whether the avatar shows initials or the placeholder: no input, or pending bytes or a
    // stored text that are no image. An address that fails leaves the plain background.
    bool showsFallback() const;
    // Decodes and fetches started so far.
    int sourcesStarted() const { return m_sourcesStarted; }

    // Called by the loading work.
    void publish(quint64 generation, const QImage &image);

Q_SIGNALS:
    void changed();

private:
    void setState(Status status, QImage image);

    UserProfilePhotoNetworkLoader *m_loader = nullptr;
    Kind m_kind = Kind::None;
    QByteArray m_pendingBytes;
    QString m_text;
    Status m_status = Status::Empty;
    QImage m_image;
    quint64 m_generation = 0;
    int m_sourcesStarted = 0;
    std::unique_ptr<std::stop_source> m_stop;
};

} // namespace quorvalin
