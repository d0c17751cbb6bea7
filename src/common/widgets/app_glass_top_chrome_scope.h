#pragma once

#include <QObject>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvalin {

class AppGlassTopChromeScope;

// What a descendant asks of the nearest enclosing scope: AppGlassTopChromeScope.maybeExtent()
// gives its extent, or undefined without a scope. A plain read: nothing is rebuilt when the
// extent changes later.
class AppGlassTopChromeScopeAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit AppGlassTopChromeScopeAttached(QObject *attachee);

    Q_INVOKABLE QVariant maybeExtent() const;

private:
    QObject *m_attachee;
};

// Tells its subtree how far the top glass bar above it reaches, so that a scrolling page knows
// how far it must scroll before the bar may hide. Children lay themselves out in it (it is
// usually filled by the content).
class AppGlassTopChromeScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(AppGlassTopChromeScopeAttached)
    Q_PROPERTY(double extent READ extent WRITE setExtent NOTIFY extentChanged)
    // An inactive scope publishes nothing (the content of a bottom bar's host).
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit AppGlassTopChromeScope(QQuickItem *parent = nullptr);

    double extent() const { return m_extent; }
    // Notifies only a different number; NaN is always different.
    void setExtent(double extent);
    bool active() const { return m_active; }
    void setActive(bool active);

    // The extent of the nearest active scope that encloses item (item itself excluded), or none.
    static std::optional<double> maybeExtentOf(const QQuickItem *item);
    static AppGlassTopChromeScopeAttached *qmlAttachedProperties(QObject *attachee);

Q_SIGNALS:
    void extentChanged();
    void activeChanged();

private:
    double m_extent = 0;
    bool m_active = true;
};

} // namespace quorvalin
