#pragma once

#include <QObject>
#include <QPointer>

namespace quorvalin {

// Holds the root view's navigator for code that must open a dialog or a page without a view of
// its own (the error dialog, the time-out snack bar, the update-required dialog).
class NavigationService {
public:
    static NavigationService &instance()
    {
        static NavigationService service;
        return service;
    }

    // The root view sets it when its navigator exists; nothing until then or after it is gone.
    QObject *navigator() const { return m_navigator; }
    void setNavigator(QObject *navigator) { m_navigator = navigator; }

private:
    NavigationService() = default;

    QPointer<QObject> m_navigator;
};

} // namespace quorvalin
