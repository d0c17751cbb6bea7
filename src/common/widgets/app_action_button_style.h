#pragma once

#include "common/widgets/app_button_style.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The style changes of the full-width action buttons: the standard content (at least 44 high,
// padded 16 by 10) and the destructive outline. Stateless.
class AppActionButtonStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double borderRadius READ borderRadius CONSTANT)

public:
    static constexpr double kBorderRadius = 14;
    static constexpr double kMinContentHeight = 44;
    static constexpr double kHorizontalPadding = 16;
    static constexpr double kVerticalPadding = 10;

    static double borderRadius() { return kBorderRadius; }
    // At least minHeight high (never less than 44 by default), no maximum, padded 16 by 10.
    static AppButtonStyle standardContent(const AppButtonStyle &style, double minHeight = kMinContentHeight);
    // Border, label, icon and spinner in the colour; the fill stays.
    Q_INVOKABLE static quorvalin::AppButtonStyle destructiveOutline(const quorvalin::AppButtonStyle &style,
                                                                    double radius, const QColor &color,
                                                                    double borderWidth);
};

} // namespace quorvalin
