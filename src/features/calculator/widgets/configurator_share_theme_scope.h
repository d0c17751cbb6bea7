#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

class ConfiguratorShareThemeScopeAttached;

// Marks a subtree drawn for the share image: every configurator card and isometric view inside
// it takes the light colours, whatever the application's dark mode. Cards read their flag as
// `ConfiguratorShareThemeScope.isDark` (attached) and never from AppSettings directly, or the
// share image would come out dark.
class ConfiguratorShareThemeScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(ConfiguratorShareThemeScopeAttached)
    // The scope's own flag: the share image is always light.
    Q_PROPERTY(bool isDark READ isDark CONSTANT)

public:
    explicit ConfiguratorShareThemeScope(QQuickItem *parent = nullptr);

    bool isDark() const { return false; }

    // False when the item lies inside a scope (whatever the scope's flag), else the
    // application's dark mode.
    static bool isDarkOf(const QQuickItem *item);
    static bool isInsideScope(const QQuickItem *item);

    static ConfiguratorShareThemeScopeAttached *qmlAttachedProperties(QObject *object);
};

// `ConfiguratorShareThemeScope.isDark` of any item: follows the dark mode and the item's own
// parent. A scope placed or removed further up is not noticed, which the share image never does;
// neither is a detach from every parent.
class ConfiguratorShareThemeScopeAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool isDark READ isDark NOTIFY isDarkChanged)

public:
    explicit ConfiguratorShareThemeScopeAttached(QObject *attachee);

    bool isDark() const { return m_isDark; }

signals:
    void isDarkChanged();

private:
    void refresh();

    QPointer<QObject> m_attachee;
    bool m_isDark = false;
};

} // namespace quorvalin
