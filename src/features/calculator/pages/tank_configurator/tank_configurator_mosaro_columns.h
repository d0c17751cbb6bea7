#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// How the configurator page arranges its cards. Compared for identity only; QML reads the values
// as TankConfiguratorMosaroColumns.SideBySide and so on.
namespace TankConfiguratorMosaroColumns {
Q_NAMESPACE
QML_ELEMENT

enum Value {
    // Two columns side by side, each scrolling by itself.
    SideBySide = 0,
    // Two columns side by side that scroll together.
    SideBySideSharedScroll = 1,
    // One column.
    Stacked = 2,
};
Q_ENUM_NS(Value)

} // namespace TankConfiguratorMosaroColumns

} // namespace quorvalin
