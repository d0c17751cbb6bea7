#pragma once

#include <QObject>
#include <QSizeF>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// AppShellLayout and AppShellDisplayFeatures for QML, under the name AppShellLayout. Window
// values come as a map (see AppShellMediaQuery::fromVariantMap); splits come back as an
// appShellHingePaneSplit or null, modes as ShellNavigationMode values.
class AppShellLayoutQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppShellLayout)
    QML_SINGLETON
    Q_PROPERTY(bool isDesktopPlatform READ isDesktopPlatform CONSTANT)
    Q_PROPERTY(bool isMobilePlatform READ isMobilePlatform CONSTANT)

public:
    explicit AppShellLayoutQml(QObject *parent = nullptr);

    bool isDesktopPlatform() const;
    bool isMobilePlatform() const;

    Q_INVOKABLE bool isPhone(double width, double height) const;
    Q_INVOKABLE int navigationMode(double width, double height) const;
    Q_INVOKABLE int navigationModeOf(const QVariantMap &metrics) const;
    Q_INVOKABLE double chromeWidth(int mode) const;
    Q_INVOKABLE bool usesSideNavigation(double width, double height) const;
    Q_INVOKABLE bool usesVerticalTabTransitionOf(const QVariantMap &metrics) const;
    // The right view padding counts in the fold mode only.
    Q_INVOKABLE bool usesMultiPaneCompositionOf(const QVariantMap &metrics) const;
    Q_INVOKABLE bool usesThreePaneCompositionOf(const QVariantMap &metrics) const;
    Q_INVOKABLE bool usesSideStatusRailOf(const QVariantMap &metrics) const;
    Q_INVOKABLE bool supportsChromeAutoHideOf(const QVariantMap &metrics) const;
    // topChromeExtent: the enclosing top chrome's published extent, or undefined without one.
    Q_INVOKABLE double chromeHideMinScrollExtentOf(const QVariantMap &metrics, const QVariant &topChromeExtent) const;
    // previousSize: a size, or undefined on the first measurement.
    Q_INVOKABLE bool shouldRestoreChromeAfterWindowSizeChange(const QSizeF &size, const QVariant &previousSize) const;
    Q_INVOKABLE bool hasHinge(const QVariantMap &metrics) const;
    Q_INVOKABLE QVariant hingePaneSplit(const QVariantMap &metrics, double start, double width) const;
    Q_INVOKABLE QVariant foldHingeSplitOf(const QVariantMap &metrics, double width) const;
    Q_INVOKABLE QVariant screenCenterPaneSplit(double start, double width, double windowWidth) const;
    Q_INVOKABLE bool clearsDuoTitleCornerOf(const QVariantMap &metrics) const;
    Q_INVOKABLE bool suppressesDuoPortraitTitleTopInsetOf(const QVariantMap &metrics) const;
};

} // namespace quorvalin
