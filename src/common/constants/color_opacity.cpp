/*
 * Works in RGB: both functions first convert their colours with toRgb, so another colour spec does
 * not survive.
 */
#include "common/constants/color_opacity.h"

#include <QtGlobal>

#include <algorithm>

namespace quorvalin {

QColor ColorOpacity::withOpacity(const QColor &color, double opacity)
{
    QColor result = color.toRgb();
    // The clamp keeps the alpha in range: 1.3 gives 255, and 0.08 rounds from 20.4 to 20.
    result.setAlpha(qRound(std::clamp(opacity, 0.0, 1.0) * 255.0));
    return result;
}

QColor ColorOpacity::alphaBlend(const QColor &foreground, const QColor &background)
{
    const QColor front = foreground.toRgb();
    const QColor back = background.toRgb();
    const double frontAlpha = front.alphaF();
    // Returning here also keeps outAlpha above zero for the division below.
    if (frontAlpha <= 0.0)
        return back;
    // Share of the background that shows through the foreground.
    const double backAlpha = back.alphaF() * (1.0 - frontAlpha);
    const double outAlpha = frontAlpha + backAlpha;
    const auto channel = [&](int frontValue, int backValue) {
        // Dividing by outAlpha undoes the alpha weighting: white at alpha 128 over opaque black
        // gives 128.
        return qRound((frontValue * frontAlpha + backValue * backAlpha) / outAlpha);
    };
    return QColor(channel(front.red(), back.red()), channel(front.green(), back.green()),
                  channel(front.blue(), back.blue()), qRound(outAlpha * 255.0));
}

} // namespace quorvalin
