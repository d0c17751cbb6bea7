#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace quorvalin {

// The Mosaro pane rules for QML: whether a screen shows panes, the row's columns and widths,
// the trailing-pane motion, the pane chrome rule and the shell tabs' root views. Window values
// come as the map AppShellLayout reads.
class MosaroMultiPaneRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MosaroMultiPaneRules(QObject *parent = nullptr) : QObject(parent) {}

    // context: the asking item; a single-pane scope above it forbids panes.
    Q_INVOKABLE bool shouldUse(QQuickItem *context, const QVariantMap &metrics) const;
    Q_INVOKABLE bool windowShouldUse(const QVariantMap &metrics) const;
    Q_INVOKABLE bool insideCompositionPane(QQuickItem *context) const;
    // The pane frame around context (its paneLeftPadding, paneRightPadding), or null.
    Q_INVOKABLE QQuickItem *paneFrameOf(QQuickItem *context) const;
    Q_INVOKABLE bool insideSinglePaneScope(QQuickItem *context) const;

    Q_INVOKABLE int columnCapacity(int paneCount, bool allowThreePanes, double rowWidth) const;
    Q_INVOKABLE int firstVisiblePane(int paneCount, int capacity) const;
    // An appShellHingePaneSplit, or null.
    Q_INVOKABLE QVariant columnSplit(const QVariantMap &metrics, int capacity, double rowWidth) const;
    // lastVisibleWidth: a number, or undefined when the pane never showed.
    Q_INVOKABLE double hiddenPaneWidth(const QVariant &lastVisibleWidth) const;
    Q_INVOKABLE bool isRememberedWidth(double width) const;
    Q_INVOKABLE double trailingColumnWidth(int paneCount, int capacity, double rowWidth, const QVariantMap &metrics) const;

    // before, after: {paneCount, capacity, lastKey (text, or undefined without a key), lastType}.
    // Gives "opening", "closing" or "none".
    Q_INVOKABLE QString paneMotion(const QVariantMap &before, const QVariantMap &after) const;

    // The pane chrome's flag after one scroll notification (see AppShellScrollNotification).
    Q_INVOKABLE bool paneChromeVisibleAfter(const QVariantMap &notification, double coveredExtent, bool settingOn,
                                            bool hidingSupported, bool visible) const;

    // The type name of the tab's root view for this window.
    Q_INVOKABLE QString tabRootView(int tabId, QQuickItem *context, const QVariantMap &metrics) const;
};

} // namespace quorvalin
