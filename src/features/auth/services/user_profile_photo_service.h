#pragma once

#include <QByteArray>
#include <QString>

#include <QCoroTask>

namespace quorvalin {

// Turns a chosen image into the Base64 text a user record stores: one 512 × 512 JPEG of quality
// 85, at most 750000 bytes. Stateless and process-wide.
class UserProfilePhotoService {
public:
    static UserProfilePhotoService &instance();

    // The bytes as the stored JPEG: a 512 × 512 image is re-encoded as it is; any other size is
    // scaled smoothly to fit and centred on white. Bytes that do not decode, or any failing
    // step, give the bytes unchanged.
    static QByteArray prepareImage(const QByteArray &bytes);
    // prepareImage, then Base64 (standard alphabet, padded), on the calling thread.
    // UserProfilePhotoTooLargeException when the prepared bytes exceed kMaxPhotoBytes.
    static QString encodePhotoBase64Now(const QByteArray &bytes);

    // encodePhotoBase64Now on a worker thread; its failure is thrown here.
    QCoro::Task<QString> encodePhotoBase64(QByteArray bytes) const;

private:
    UserProfilePhotoService() = default;
};

} // namespace quorvalin
