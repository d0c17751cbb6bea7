#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The pinned header of the price page's narrow layout: how tall it is while the column scrolls,
// how far it has collapsed and how the full price card hands over to the compact bar. T is the
// top inset, titleBand the title band without it, v the chrome visibility (0 to 1), Pc the full
// price card's height and Cb the compact bar's. Stateless; QML calls the same functions.
class PriceStickyHeaderGeometry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kCompactBarBaseHeight = 76;
    static constexpr double kBandInset = 8;
    static constexpr double kFullCardInputLimit = 0.55;
    static constexpr double kCompactBarInputStart = 0.45;

    explicit PriceStickyHeaderGeometry(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static double compactBarHeight(double textScale);
    Q_INVOKABLE static double minExtent(double topInset, double titleBand, double chromeVisibility, double compactBarHeight);
    Q_INVOKABLE static double maxExtent(double topInset, double titleBand, double chromeVisibility, double priceCardHeight,
                                        double compactBarHeight);
    // The header's height after the column scrolled by scrollOffset.
    Q_INVOKABLE static double extentAt(double scrollOffset, double minExtent, double maxExtent);
    Q_INVOKABLE static double collapseProgress(double shrinkOffset, double priceCardHeight, double compactBarHeight);
    Q_INVOKABLE static double fullCardOpacity(double progress);
    Q_INVOKABLE static double compactBarOpacity(double progress);
    // Around p = 0.5 both layers are partly shown and both take taps.
    Q_INVOKABLE static bool fullCardTakesInput(double progress);
    Q_INVOKABLE static bool compactBarTakesInput(double progress);
    // The title band's shown height inside a header of headerExtent.
    Q_INVOKABLE static double titleBandShownHeight(double headerExtent, double topInset, double titleBand, double chromeVisibility);
    // Inside the shrinking price band of bandHeight: the full card from the top to 8 above the
    // bottom, the compact bar 8 from the top and at most Cb high.
    Q_INVOKABLE static double fullCardHeightInBand(double bandHeight);
    Q_INVOKABLE static double compactBarTopInBand(double bandHeight);
    Q_INVOKABLE static double compactBarHeightInBand(double bandHeight, double compactBarHeight);
    // A header without a positive, finite height draws nothing.
    Q_INVOKABLE static bool drawsHeader(double headerExtent);
};

} // namespace quorvalin
