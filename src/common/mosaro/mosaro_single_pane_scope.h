#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Forbids the multi-pane form below it: pages inside (the settings parameter pages) always build
// their one-pane form, whatever the window.
class MosaroSinglePaneScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit MosaroSinglePaneScope(QQuickItem *parent = nullptr) : QQuickItem(parent) {}

    static bool contains(const QQuickItem *item)
    {
        for (const QQuickItem *it = item; it; it = it->parentItem()) {
            if (qobject_cast<const MosaroSinglePaneScope *>(it))
                return true;
        }
        return false;
    }
};

} // namespace quorvalin
