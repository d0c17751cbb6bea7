/*
 * Turns a laid-out block into the bytes of a one-page PDF and prepares the pictures that go on it.
 * The caller's layout runs against the PDF writer itself, so texts are measured for the device
 * they are painted on, and the result is then scaled and painted. A logo that cannot be used is
 * left out, while a drawing that cannot be decoded stops the work with an error.
 */
#include "features/order_revisions/utils/order_pdf_page.h"

#include "platform/errors/state_error.h"

#include <QBuffer>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace quorvalin {

namespace {

// Larger logos are not drawn: decoding them would take too much memory on the worker.
constexpr qint64 kOrderPdfLogoPixelLimit = 40'000'000;

} // namespace

QByteArray OrderPdfPage::write(const std::function<PdfBlock(QPaintDevice *device)> &layOut)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own scope and is gone before the buffer's bytes are returned.
        QPdfWriter writer(&buffer);
        // Set before layOut runs, since text measurements depend on the device's resolution.
        writer.setResolution(72);
        // The page itself has no margins; the translation below adds them.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setCreator(QString());
        const PdfBlock content = layOut(&writer);
        QPainter painter;
        if (!painter.begin(&writer))
            throw StateError(QStringLiteral("The order PDF cannot be written"));
        // Content is only shrunk, never enlarged. A height of 1007.36 against the 805.89 available
        // gives about 0.8; the content is then some 437.8 wide and moves right by 54.7 to stay
        // centred.
        const double scale = content.height() > kContentHeight ? kContentHeight / content.height() : 1;
        painter.translate(kMarginX + (kContentWidth - kContentWidth * scale) / 2, kMarginY);
        painter.scale(scale, scale);
        content.paint(painter, QPointF(0, 0));
        painter.end();
    }
    return buffer.data();
}

TankIsometricPngRenderer::Options OrderPdfPage::drawingOptions()
{
    const TankIsometricPngRenderer::Options defaults;
    TankIsometricPngRenderer::Options options;
    options.renderWidth = 800;
    options.renderHeight = 600;
    // Keeps the labels in the same proportion to the picture's width as in the renderer's
    // defaults.
    options.labelFontSize = defaults.labelFontSize * options.renderWidth / defaults.renderWidth;
    return options;
}

std::optional<QImage> OrderPdfPage::decodeLogo(const std::optional<QByteArray> &bytes)
{
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer);
    // The size is asked for before decoding, so a huge picture is turned away without its pixels
    // being allocated. An image that declares no size goes on to read().
    const QSize declared = reader.size();
    // The product is taken in 64 bits, as it could overflow an int. 8000 × 5000 is exactly the
    // limit and still passes.
    if (declared.isValid() && qint64(declared.width()) * declared.height() > kOrderPdfLogoPixelLimit)
        return std::nullopt;
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

QImage OrderPdfPage::decodeDrawing(const QByteArray &png)
{
    const QImage image = QImage::fromData(png);
    if (image.isNull())
        throw StateError(QStringLiteral("The isometric drawing cannot be decoded"));
    // Drawn on white and placed on white: without an alpha channel the PDF needs no mask for it.
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace quorvalin
