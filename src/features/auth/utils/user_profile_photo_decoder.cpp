/*
 * Decodes image bytes and stored Base64 text within fixed limits, giving nothing on a failure. The
 * two functions are independent: a caller with stored text decodes it to bytes first, then passes
 * these to decode().
 */
#include "features/auth/utils/user_profile_photo_decoder.h"

#include "features/auth/constants/user_profile_photo_constants.h"

#include <QBuffer>
#include <QImageReader>
#include <QSize>

namespace quorvalin {

std::optional<QImage> UserProfilePhotoDecoder::decode(const QByteArray &bytes, int maxSide)
{
    if (bytes.isEmpty())
        return std::nullopt;
    // QBuffer needs a pointer to a non-const array that outlives it; this copy shares the caller's
    // data.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return std::nullopt;
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The reader's own allocation limit is process-wide (the crop editor raises it): judge the
    // declared size here before anything is allocated.
    const QSize declared = reader.size();
    if (declared.isValid()) {
        if (declared.width() <= 0 || declared.height() <= 0)
            return std::nullopt;
        // The product is taken in 64 bits: 65536 × 65536 would overflow an int.
        if (qint64(declared.width()) * declared.height() > UserProfilePhotoConstants::kMaxDecodedPixels)
            return std::nullopt;
        // Scaling 4000 × 2 into 100 × 100 gives 100 × 0; expandedTo raises that to 100 × 1.
        if (maxSide > 0 && (declared.width() > maxSide || declared.height() > maxSide))
            reader.setScaledSize(declared.scaled(maxSide, maxSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return std::nullopt;
    // Also covers images whose reader declared no valid size.
    if (qint64(image.width()) * image.height() > UserProfilePhotoConstants::kMaxDecodedPixels)
        return std::nullopt;
    return image;
}

std::optional<QByteArray> UserProfilePhotoDecoder::bytesFromBase64(const QString &text)
{
    if (text.isEmpty() || text.size() > UserProfilePhotoConstants::kMaxBase64Length)
        return std::nullopt;
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
    }
    // Without the abort flag the decoder would skip invalid characters and return wrong bytes.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

} // namespace quorvalin
