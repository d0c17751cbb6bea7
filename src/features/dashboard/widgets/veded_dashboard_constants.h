#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// Layout tests of the dashboard lists. Stateless; QML calls the same functions on the singleton.
class VededDashboardConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kPhoneShortSideLimit = 600;

    // A phone held sideways: the window's shorter side is below 600 and it is wider than high.
    Q_INVOKABLE static bool isPhoneLandscape(double windowWidth, double windowHeight);
};

} // namespace quorvalin
