#include "common/widgets/app_frost_noise_layer.h"

#include "common/constants/color_opacity.h"
#include "common/constants/mosaro_color_tokens.h"
#include "common/widgets/app_frost_noise_cache.h"

#include <QBrush>
#include <QPainter>

namespace quorvalin {

AppFrostNoiseLayer::AppFrostNoiseLayer(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    const QFuture<QImage> tile = AppFrostNoiseCache::tile();
    if (tile.isFinished()) {
        m_tile = tile.result();
        retint();
        return;
    }
    // The watcher dies with the item, so a tile finished after the item is gone reaches nobody.
    connect(&m_tileWatcher, &QFutureWatcher<QImage>::finished, this, [this] {
        if (m_tileWatcher.future().resultCount() == 0)
            return;
        m_tile = m_tileWatcher.result();
        retint();
        Q_EMIT tileReadyChanged();
        update();
    });
    m_tileWatcher.setFuture(tile);
}

void AppFrostNoiseLayer::setIsDark(bool isDark)
{
    if (isDark == m_isDark)
        return;
    m_isDark = isDark;
    retint();
    Q_EMIT isDarkChanged();
    update();
}

void AppFrostNoiseLayer::paint(QPainter *painter)
{
    paintGrain(painter, boundingRect());
}

QColor AppFrostNoiseLayer::grainColor(bool isDark)
{
    return ColorOpacity::withOpacity(MosaroColorTokens::resolve(isDark).scaffold(), isDark ? 0.12 : 0.14);
}

QImage AppFrostNoiseLayer::tintedTile(const QImage &tile, const QColor &color)
{
    QImage tinted = tile.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tinted);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), color);
    return tinted;
}

void AppFrostNoiseLayer::paintGrain(QPainter *painter, const QRectF &rect) const
{
    if (m_tinted.isNull())
        return;
    // A brush's image repeats from the painter's origin: the item's top-left corner.
    painter->fillRect(rect, QBrush(m_tinted));
}

void AppFrostNoiseLayer::retint()
{
    // Made here, on the UI thread; paint() may run on the render thread and only reads it.
    m_tinted = m_tile.isNull() ? QImage() : tintedTile(m_tile, grainColor(m_isDark));
}

} // namespace quorvalin
