/*
 * Prepares a picture as a company logo and encodes it as text on a worker thread. The bytes are
 * decoded, fitted onto a fixed white canvas and written as JPEG; when one of these steps yields
 * nothing, the original bytes go on instead. The size limit is applied to whichever bytes come
 * out. An oversized result returns to the waiting coroutine as a flag and becomes an exception
 * there.
 */
#include "features/offers/services/offer_company_logo_service.h"

#include "features/offers/models/offer_company_logo_too_large_exception.h"

#include <QBuffer>
#include <QColor>
#include <QCoroFuture>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtConcurrent>

namespace quorvalin {

namespace {

// The decoded picture, or a null image when the bytes do not decode or declare too many pixels.
QImage decodeLogoPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The allocation limit is process-wide (the crop editor raises it): judge the declared size here.
    const QSize declared = reader.size();
    // 4096 x 4096 is exactly the limit and passes; 4097 x 4096 does not. The 64-bit product
    // matters, as 65536 x 65536 would overflow an int. A format that reports no size goes on to
    // the read.
    if (declared.isValid()
        && (declared.isEmpty() || qint64(declared.width()) * declared.height() > OfferCompanyLogoService::kMaxDecodedPixels))
        return {};
    return reader.read();
}

QImage fitLogoPicture(const QImage &picture)
{
    const QSize target(OfferCompanyLogoService::kLogoWidth, OfferCompanyLogoService::kLogoHeight);
    if (picture.size() == target && !picture.hasAlphaChannel())
        return picture;
    // Small pictures are enlarged too. A 1000 x 1000 picture becomes 216 x 216, placed at x = (480
    // - 216) / 2 = 132, y = 0. A 1 x 5000 picture would scale to width 0, so each side is raised
    // to at least 1.
    const QSize fitted = picture.size().scaled(target, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    // JPEG has no transparency: margins and transparent parts become white, like the PDF page.
    QImage canvas(target, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect placed(QPoint((target.width() - fitted.width()) / 2, (target.height() - fitted.height()) / 2), fitted);
    painter.drawImage(placed, picture);
    // The painter must let go of the canvas before the image is returned.
    painter.end();
    return canvas;
}

QByteArray encodeLogoJpeg(const QImage &image)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(OfferCompanyLogoService::kJpegQuality);
    // An empty result tells prepareImage to keep the original bytes.
    if (!writer.write(image))
        return {};
    return jpeg;
}

struct LogoOutcome {
    QString base64;
    bool tooLarge = false;
};

LogoOutcome encodeLogoOutcome(const QByteArray &pictureBytes)
{
    const QByteArray prepared = OfferCompanyLogoService::prepareImage(pictureBytes);
    if (prepared.size() > OfferCompanyLogoService::kMaxLogoBytes)
        return {{}, true};
    return {QString::fromLatin1(prepared.toBase64()), false};
}

QFuture<LogoOutcome> encodeLogoOnWorker(QByteArray pictureBytes)
{
    // The lambda owns the bytes, so the worker does not depend on the caller's buffer.
    return QtConcurrent::run([bytes = std::move(pictureBytes)] { return encodeLogoOutcome(bytes); });
}

} // namespace

OfferCompanyLogoService &OfferCompanyLogoService::instance()
{
    static OfferCompanyLogoService service;
    return service;
}

QByteArray OfferCompanyLogoService::prepareImage(const QByteArray &pictureBytes)
{
    const QImage picture = decodeLogoPicture(pictureBytes);
    if (picture.isNull())
        return pictureBytes;
    const QImage fitted = fitLogoPicture(picture);
    if (fitted.isNull())
        return pictureBytes;
    const QByteArray jpeg = encodeLogoJpeg(fitted);
    return jpeg.isEmpty() ? pictureBytes : jpeg;
}

QCoro::Task<QString> OfferCompanyLogoService::encodeLogoBase64(QByteArray pictureBytes) const
{
    QFuture<LogoOutcome> encoding = encodeLogoOnWorker(std::move(pictureBytes));
    const LogoOutcome outcome = co_await encoding;
    if (outcome.tooLarge)
        throw OfferCompanyLogoTooLargeException();
    co_return outcome.base64;
}

} // namespace quorvalin
