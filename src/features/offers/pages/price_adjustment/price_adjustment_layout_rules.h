#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Which of the price page's three layouts a window gets, and the measurements the narrow layout
// keeps. Stateless; QML calls the same functions on the singleton.
class PriceAdjustmentLayoutRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double narrowMaxWidth READ narrowMaxWidth CONSTANT)
    Q_PROPERTY(double wideMaxWidth READ wideMaxWidth CONSTANT)
    Q_PROPERTY(double narrowContentMaxWidth READ narrowContentMaxWidth CONSTANT)
    Q_PROPERTY(double defaultTitleBandHeight READ defaultTitleBandHeight CONSTANT)
    Q_PROPERTY(double defaultPriceCardHeight READ defaultPriceCardHeight CONSTANT)

public:
    enum Layout { Narrow, PhoneLandscape, Wide };
    Q_ENUM(Layout)

    static constexpr double kNarrowMaxWidth = 640;
    static constexpr double kWideMaxWidth = 1200;
    static constexpr double kNarrowContentMaxWidth = 520;
    static constexpr double kDefaultTitleBandHeight = 56;
    static constexpr double kDefaultPriceCardHeight = 176;
    static constexpr double kMeasurementTolerance = 0.5;
    static constexpr double kTitleBarHeight = 56;

    explicit PriceAdjustmentLayoutRules(QObject *parent = nullptr) : QObject(parent) {}

    double narrowMaxWidth() const { return kNarrowMaxWidth; }
    double wideMaxWidth() const { return kWideMaxWidth; }
    double narrowContentMaxWidth() const { return kNarrowContentMaxWidth; }
    double defaultTitleBandHeight() const { return kDefaultTitleBandHeight; }
    double defaultPriceCardHeight() const { return kDefaultPriceCardHeight; }

    // availableWidth is what the page gets; the window's size tells a phone held sideways.
    Q_INVOKABLE static int layoutFor(double availableWidth, double windowWidth, double windowHeight);
    // The share button stands in the footer of the narrow and phone-landscape layouts only.
    Q_INVOKABLE static bool allowsSharing(int layout);
    // A new measurement replaces the kept one only when it moved by half a pixel or more, so
    // that rounding noise does not rebuild the header every frame.
    Q_INVOKABLE static bool replacesMeasuredHeight(double kept, double measured);
    // T of the pinned header: 12 where the shell fixes the title's inset, else the window's top
    // safe-area inset.
    Q_INVOKABLE static double headerTopInset(bool titleInsetSuppressed, double topSafeArea);
    // H of the pinned header: the measured title band, at least the top inset and one bar.
    Q_INVOKABLE static double titleBandTotalHeight(double measuredTitleBand, double topInset);
};

} // namespace quorvalin
