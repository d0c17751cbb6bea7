#pragma once

#include <QDateTime>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace quorvalin {

class OrderDetailController;

// What the assembly date control runs: the picker and then the controller's date change, and
// the controller's clearing. Failures go on to the application's error handler.
class OrderAssemblyDateActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit OrderAssemblyDateActions(QObject *parent = nullptr) : QObject(parent) {}

    // Opens the picker on startDate; a picked day is handed to the controller (none: nothing).
    Q_INVOKABLE void pickAndSet(QObject *controller, QQuickItem *context, const QDateTime &startDate, const QString &title);
    // Clears the date; onDone() runs when the clearing ended, failed or not, while context is
    // still shown, before a failure goes on.
    Q_INVOKABLE void clear(QObject *controller, QQuickItem *context, const QJSValue &onDone);
};

} // namespace quorvalin
