#pragma once

#include "common/constants/edge_insets.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Paddings of scrolling pages. Stateless; QML calls the same functions on the singleton.
class AppUiLayoutConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The least bottom padding of a scrolling page, above the bottom inset.
    static constexpr double kMinScrollBottomPadding = 32;

    // The padding below the window's top safe-area inset, with a bottom of at least 32 above the
    // bottom inset; left and right unchanged.
    Q_INVOKABLE static quorvalin::EdgeInsets scrollPaddingWithTopInset(const quorvalin::EdgeInsets &safeArea,
                                                                       const quorvalin::EdgeInsets &padding);
    // Builds insets in QML, where a value type cannot be written as a literal.
    Q_INVOKABLE static quorvalin::EdgeInsets edgeInsets(double left, double top, double right, double bottom);
};

} // namespace quorvalin
