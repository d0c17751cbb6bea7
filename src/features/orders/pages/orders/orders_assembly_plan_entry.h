#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

namespace quorvalin {

// The orders list's way to the assembly plan: the plan installs how its page opens at start-up,
// and the entry card shows once it has, to anyone who may see the orders tab.
class OrdersAssemblyPlanEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isShown READ isShown NOTIFY isShownChanged)

public:
    // Pushes the plan page over the context's navigator.
    using Route = std::function<void(QQuickItem *)>;

    static OrdersAssemblyPlanEntry &instance();
    // The engine never owns the entry.
    static OrdersAssemblyPlanEntry *create(QQmlEngine *, QJSEngine *);
    // An empty route takes the entry away again.
    static void install(Route route);

    bool isShown() const;
    Q_INVOKABLE void open(QQuickItem *context) const;

signals:
    void isShownChanged();

private:
    OrdersAssemblyPlanEntry();

    Route m_route;
};

} // namespace quorvalin
