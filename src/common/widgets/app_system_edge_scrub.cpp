/*
 * Paints a band that fades out downward, in two passes: first the scaffold colour with grain over
 * it, then a gradient whose alpha cuts both down together. The implicit height follows the top
 * inset, so a new inset changes the height as well as asking for a repaint.
 */
#include "common/widgets/app_system_edge_scrub.h"

#include "common/constants/color_opacity.h"
#include "common/constants/mosaro_color_tokens.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quorvalin {

AppSystemEdgeScrub::AppSystemEdgeScrub(QQuickItem *parent)
    : AppFrostNoiseLayer(parent)
{
    setClip(true);
    setImplicitHeight(m_topInset + 8);
}

void AppSystemEdgeScrub::setTopInset(qreal inset)
{
    if (inset == m_topInset)
        return;
    m_topInset = inset;
    setImplicitHeight(m_topInset + 8);
    Q_EMIT topInsetChanged();
    update();
}

void AppSystemEdgeScrub::paint(QPainter *painter)
{
    const QRectF bounds = boundingRect();
    painter->fillRect(bounds, ColorOpacity::withOpacity(MosaroColorTokens::resolve(isDark()).scaffold(), 0.88));
    paintGrain(painter, bounds);

    QLinearGradient mask(bounds.topLeft(), bounds.bottomLeft());
    mask.setStops(maskStops());
    // DestinationIn keeps what is already painted and multiplies it by the mask's alpha, so colour
    // and grain must come first. The mask's white never shows.
    painter->setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter->fillRect(bounds, mask);
}

qreal AppSystemEdgeScrub::maskOpacityAt(qreal t)
{
    if (t <= 0.12)
        return 1;
    // At t = 0.56, x is 0.5 and so is the opacity. The clamp keeps a t above 1 at opacity 0.
    const qreal x = std::clamp((t - 0.12) / 0.88, 0.0, 1.0);
    const qreal easeInOutSine = -(std::cos(std::numbers::pi * x) - 1) / 2;
    return 1 - easeInOutSine;
}

QGradientStops AppSystemEdgeScrub::maskStops()
{
    QGradientStops stops;
    for (int i = 0; i < kMaskStopCount; ++i) {
        // Dividing by one less than the count puts the last stop exactly at 1.
        const qreal t = qreal(i) / (kMaskStopCount - 1);
        QColor white(Qt::white);
        white.setAlphaF(float(maskOpacityAt(t)));
        stops.append({t, white});
    }
    return stops;
}

} // namespace quorvalin
