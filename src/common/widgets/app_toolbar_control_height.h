#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The height of controls in toolbars and above lists: the kit's small outline button (36).
double appToolbarControlHeight();

// appToolbarControlHeight for QML: AppToolbarControlHeight.value.
class AppToolbarControlHeight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double value READ value CONSTANT)

public:
    explicit AppToolbarControlHeight(QObject *parent = nullptr) : QObject(parent) {}

    static double value() { return appToolbarControlHeight(); }
};

} // namespace quorvalin
