#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The corner radius of icon popup menus and of the compact outline controls.
class AppIconPopupMenuConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double actionBorderRadius READ actionBorderRadius CONSTANT)

public:
    static constexpr double kActionBorderRadius = 10;

    static double actionBorderRadius() { return kActionBorderRadius; }
};

} // namespace quorvalin
