#pragma once

#include "common/widgets/app_frost_noise_layer.h"

#include <QGradientStops>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The band under the window's top inset where no glass bar covers it: the scaffold colour at
// 0.88 with the frost grain, solid at the window edge and fading out downward. Its height is the
// inset + 8; anchor it to the top across the full width. Takes no input.
class AppSystemEdgeScrub : public AppFrostNoiseLayer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal topInset READ topInset WRITE setTopInset NOTIFY topInsetChanged)

public:
    static constexpr int kMaskStopCount = 24;

    explicit AppSystemEdgeScrub(QQuickItem *parent = nullptr);

    qreal topInset() const { return m_topInset; }
    void setTopInset(qreal inset);

    void paint(QPainter *painter) override;

    // The band's opacity at t (0 at the window edge, 1 at its lower end): 1 up to 0.12, then
    // falling along an ease-in-out sine to 0.
    static qreal maskOpacityAt(qreal t);
    // The mask's 24 evenly spaced stops, white at the mask opacity.
    static QGradientStops maskStops();

Q_SIGNALS:
    void topInsetChanged();

private:
    qreal m_topInset = 0;
};

} // namespace quorvalin
