#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <limits>

namespace quorvalin {

// How one button draws in one state: its shape, fill, border, content colour and the content's
// padding and height limits. An immutable value; the with... helpers return changed copies.
class AppButtonStyle {
    Q_GADGET
    QML_VALUE_TYPE(appButtonStyle)
    Q_PROPERTY(double radius MEMBER radius CONSTANT)
    Q_PROPERTY(QColor fill MEMBER fill CONSTANT)
    Q_PROPERTY(QColor borderColor MEMBER borderColor CONSTANT)
    Q_PROPERTY(double borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)
    Q_PROPERTY(double horizontalPadding MEMBER horizontalPadding CONSTANT)
    Q_PROPERTY(double verticalPadding MEMBER verticalPadding CONSTANT)
    Q_PROPERTY(double minHeight MEMBER minHeight CONSTANT)
    Q_PROPERTY(double maxHeight MEMBER maxHeight CONSTANT)

public:
    static constexpr double kNoMaxHeight = std::numeric_limits<double>::infinity();

    double radius = 0;
    QColor fill = Qt::transparent;
    QColor borderColor = Qt::transparent;
    double borderWidth = 0;
    // Label, icon and spinner colour.
    QColor foreground;
    double horizontalPadding = 0;
    double verticalPadding = 0;
    double minHeight = 0;
    double maxHeight = kNoMaxHeight;

    AppButtonStyle withShape(double newRadius, const QColor &newBorderColor, double newBorderWidth) const;
    AppButtonStyle withContent(double newHorizontalPadding, double newVerticalPadding, double newMinHeight,
                               double newMaxHeight) const;

    friend bool operator==(const AppButtonStyle &, const AppButtonStyle &) = default;
};

} // namespace quorvalin
