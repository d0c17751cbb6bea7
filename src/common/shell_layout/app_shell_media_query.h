#pragma once

#include "common/shell_layout/app_shell_display_feature.h"

#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QVariantMap>

namespace quorvalin {

// The window values that the shell's layout rules read, in logical pixels.
struct AppShellMediaQuery {
    QSizeF size;
    // Insets the content must keep clear of.
    QMarginsF padding;
    // The system's insets (status bars and the like), whether or not something consumed them.
    QMarginsF viewPadding;
    Qt::LayoutDirection textDirection = Qt::LeftToRight;
    QList<AppShellDisplayFeature> displayFeatures;

    double shortestSide() const { return qMin(size.width(), size.height()); }

    // From QML: {width, height, padding: {left, top, right, bottom}, viewPadding: {...},
    // rightToLeft, displayFeatures: [...]}. Missing or non-finite numbers read as 0; display
    // features that do not read are left out.
    static AppShellMediaQuery fromVariantMap(const QVariantMap &map);
};

} // namespace quorvalin
