/*
 * Scales pictures into page rectangles, either whole and centred or stretched under a rounded
 * clip. Painter state is restored after each drawing, and empty input draws nothing.
 */
#include "common/utils/pdf/pdf_image_fit.h"

#include "common/utils/pdf/pdf_box.h"

#include <QPainter>

#include <algorithm>

namespace quorvalin {

QRectF PdfImageFit::contain(const QSizeF &imageSize, const QRectF &slot)
{
    if (imageSize.width() <= 0 || imageSize.height() <= 0 || slot.isEmpty())
        return {};
    // The smaller ratio keeps both sides inside the slot, and it also enlarges small pictures. A
    // 200 by 100 image in a 50 by 50 slot scales by 0.25 to 50 by 25.
    const double scale = std::min(slot.width() / imageSize.width(), slot.height() / imageSize.height());
    const QSizeF size = imageSize * scale;
    return QRectF(slot.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void PdfImageFit::paintContained(QPainter &painter, const QImage &image, const QRectF &slot)
{
    const QRectF target = contain(image.size(), slot);
    // A null image has size 0 by 0, so it ends here too.
    if (target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

void PdfImageFit::paintFilled(QPainter &painter, const QImage &image, const QRectF &rect, double radius)
{
    if (image.isNull() || rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(PdfBox::outline(rect, PdfCornerRadii::all(radius)), Qt::IntersectClip);
    painter.drawImage(rect, image);
    painter.restore();
}

} // namespace quorvalin
