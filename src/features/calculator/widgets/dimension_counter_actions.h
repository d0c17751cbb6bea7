#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

class TankConfiguratorController;

// The counters' taps, one C++ call each: the rule of the axis applied to the configurator state,
// the full count written before the half flag (the controller's reset effects run on each).
class DimensionCounterActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Axis { Length, Width, Height };
    Q_ENUM(Axis)

    explicit DimensionCounterActions(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static void increment(Axis axis);
    Q_INVOKABLE static void decrement(Axis axis);
    Q_INVOKABLE static void toggleHalf(Axis axis);

    // The largest and smallest full count of the axis for the given half flag.
    Q_INVOKABLE static int maxFull(Axis axis, bool half);
    Q_INVOKABLE static int minFull(Axis axis);

    // The summary line. Bindings pass what it reads (values, number language, the interface
    // language's name, module sizes) so that they follow each.
    Q_INVOKABLE static QString summary(Axis axis, int full, bool half, const QString &numberLanguage,
                                       const QString &interfaceLanguage, double fullModuleWidth,
                                       double fullModuleLength, double halfModuleWidth);

    // The same on a given state (tests).
    static void increment(TankConfiguratorController &controller, Axis axis);
    static void decrement(TankConfiguratorController &controller, Axis axis);
    static void toggleHalf(TankConfiguratorController &controller, Axis axis);
};

} // namespace quorvalin
