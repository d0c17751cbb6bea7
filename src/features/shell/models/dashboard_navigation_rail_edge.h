#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Which side of the window a navigation rail stands on. QML reads DashboardNavigationRailEdge.Leading.
namespace DashboardNavigationRailEdge {
Q_NAMESPACE
QML_ELEMENT

enum Edge {
    Leading = 0,
    Trailing = 1,
};
Q_ENUM_NS(Edge)

} // namespace DashboardNavigationRailEdge

} // namespace quorvalin
