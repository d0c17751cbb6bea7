/*
 * Normalises a photo to a square JPEG and turns it into Base64, either on the calling thread or on
 * a worker. encodePhotoBase64 sends the bytes to a worker, which runs the synchronous encoder and
 * hands back either the text or the caught exception as a value. The size cap is applied to the
 * prepared bytes, before Base64 lengthens them.
 */
#include "features/auth/services/user_profile_photo_service.h"

#include "features/auth/constants/user_profile_photo_constants.h"
#include "features/auth/models/user_profile_photo_too_large_exception.h"
#include "features/auth/utils/user_profile_photo_decoder.h"

#include <QBuffer>
#include <QFuture>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <algorithm>
#include <cmath>
#include <exception>
#include <variant>

namespace quorvalin {

namespace {

using EncodedPhotoOutcome = std::variant<QString, std::exception_ptr>;

EncodedPhotoOutcome encodePhotoCapturing(const QByteArray &bytes)
{
    try {
        return UserProfilePhotoService::encodePhotoBase64Now(bytes);
    } catch (...) {
        // Carried as a value, the exception keeps its own type on the way from the worker to the
        // awaiting coroutine.
        return std::current_exception();
    }
}

QFuture<EncodedPhotoOutcome> encodePhotoOnWorker(const QByteArray &bytes)
{
    // The lambda holds its own QByteArray, so the worker does not depend on the caller's
    // reference.
    return QtConcurrent::run([bytes] { return encodePhotoCapturing(bytes); });
}

} // namespace

UserProfilePhotoService &UserProfilePhotoService::instance()
{
    static UserProfilePhotoService service;
    return service;
}

QByteArray UserProfilePhotoService::prepareImage(const QByteArray &bytes)
{
    const std::optional<QImage> decoded = UserProfilePhotoDecoder::decode(bytes);
    if (!decoded)
        return bytes;
    constexpr int side = UserProfilePhotoConstants::kPhotoSide;
    // JPEG keeps no transparency: transparent parts show the white below.
    QImage canvas(side, side, QImage::Format_RGB32);
    if (canvas.isNull())
        return bytes;
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the canvas is encoded.
        QPainter painter(&canvas);
        if (decoded->width() == side && decoded->height() == side) {
            painter.drawImage(0, 0, *decoded);
        } else {
            // The smaller ratio makes both sides fit. With a side of 512, 1024 × 768 gives 0.5, so
            // 512 × 384 drawn at (0, 64); 100 × 50 gives 5.12 and is enlarged to 512 × 256 at (0,
            // 128).
            const double scale = std::min(double(side) / decoded->width(), double(side) / decoded->height());
            // The lower bound matters for very narrow images: 5000 × 2 scales to a height of 0.2,
            // which rounds to 0 and is raised to 1.
            const int width = std::clamp(int(std::lround(decoded->width() * scale)), 1, side);
            const int height = std::clamp(int(std::lround(decoded->height() * scale)), 1, side);
            const QImage scaled = decoded->scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            if (scaled.isNull())
                return bytes;
            painter.drawImage((side - width) / 2, (side - height) / 2, scaled);
        }
    }
    QByteArray encoded;
    QBuffer buffer(&encoded);
    if (!buffer.open(QIODevice::WriteOnly))
        return bytes;
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(UserProfilePhotoConstants::kJpegQuality);
    if (!writer.write(canvas) || encoded.isEmpty())
        return bytes;
    return encoded;
}

QString UserProfilePhotoService::encodePhotoBase64Now(const QByteArray &bytes)
{
    const QByteArray prepared = prepareImage(bytes);
    // Also covers bytes that prepareImage returned unchanged. Base64 turns 3 bytes into 4
    // characters, so 750000 bytes become 1000000 characters.
    if (prepared.size() > UserProfilePhotoConstants::kMaxPhotoBytes)
        throw UserProfilePhotoTooLargeException(prepared.size());
    return QString::fromLatin1(prepared.toBase64());
}

QCoro::Task<QString> UserProfilePhotoService::encodePhotoBase64(QByteArray bytes) const
{
    auto encoding = encodePhotoOnWorker(bytes);
    const EncodedPhotoOutcome outcome = co_await encoding;
    // Rethrown on the awaiting side, so callers catch the same exception as from
    // encodePhotoBase64Now.
    if (const auto *failure = std::get_if<std::exception_ptr>(&outcome))
        std::rethrow_exception(*failure);
    const QString text = std::get<QString>(outcome);
    co_return text;
}

} // namespace quorvalin
