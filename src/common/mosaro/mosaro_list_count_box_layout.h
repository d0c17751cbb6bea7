#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The width of the record count beside a list's search field. Stateless; QML calls the same
// function on the singleton.
class MosaroListCountBoxLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double kMinimumWidth = 44;
    static constexpr double kSideInset = 12;

    // The digits with 12 px at either side, but never narrower than 44; whole pixels.
    Q_INVOKABLE static double widthFor(double digitsWidth);
};

} // namespace quorvalin
