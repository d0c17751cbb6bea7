#pragma once

#include "common/shell_layout/shell_navigation_mode.h"
#include "features/calculator/pages/tank_configurator/tank_configurator_column_split.h"
#include "features/calculator/pages/tank_configurator/tank_configurator_mosaro_columns.h"

#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

// Which arrangement the configurator page takes on a window, and how its two-column row splits.
// Pure functions; QML calls the window forms, which read the values from the window map that
// AppShellLayout reads.
class TankConfiguratorMosaroLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The preview heights of the two-column arrangements and of the one-column one.
    static constexpr double kSideBySidePreviewHeight = 248;
    static constexpr double kCompactPreviewHeight = 206;
    // The row reaches this far beyond the page's side insets when a split fixes its columns.
    static constexpr double kRowOverhang = 12;

    explicit TankConfiguratorMosaroLayout(QObject *parent = nullptr) : QObject(parent) {}

    static TankConfiguratorMosaroColumns::Value columnsFor(bool isPhone, bool isPhoneLandscape, ShellNavigationMode::Mode mode,
                                                          bool windowUsesMultiPane, double availableWidth);
    // leadingWidth: the hinge split's leading width, none without a split; gapWidth 0 without one.
    static TankConfiguratorColumnSplit columnSplit(std::optional<double> leadingWidth, double gapWidth);

    // columnsFor for the window map and the width the page body has.
    Q_INVOKABLE static int columnsForWindow(const QVariantMap &metrics, double availableWidth);
    // The split of a row availableWidth wide on this window: {controlsWidth (number or null),
    // columnGap, controlsStartInset, controlsEndInset, previewStartInset, previewEndInset,
    // overhang (how far the row reaches beyond either side: 12 with a fixed controls width, else 0)}.
    Q_INVOKABLE static QVariantMap columnSplitForWindow(const QVariantMap &metrics, double availableWidth);
    Q_INVOKABLE static double previewHeightFor(int columns);
};

} // namespace quorvalin
