#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Marks a parameters sub-page shown in the pane beside the parameters hub. Below it, the
// sub-page frame's back and a finished save close only the sub-page and leave the hub open; a
// sub-page pushed as a page of its own is not inside one. Carries no data: it is found by walking
// the parents.
class ParametersSubPagePaneScope : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ParametersSubPagePaneScope(QQuickItem *parent = nullptr) : QQuickItem(parent) {}

    // Whether a scope stands at or above item.
    static bool contains(const QQuickItem *item);
};

} // namespace quorvalin
