#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

// Turns the closing of a dialog made in QML into a C++ signal that a coroutine can await:
// QML signals have no member pointer to await.
class AppDialogClosing : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Connects the dialog's closed() signal and its destruction (a window closed under it).
    void watch(QObject *dialog);
    bool isClosed() const { return m_closed; }

public Q_SLOTS:
    void markClosed();

Q_SIGNALS:
    void closed();

private:
    bool m_closed = false;
};

// Makes the dialog of the QML file at viewUrl over the view `context` (with `parent` and `isDark`
// added to the given properties), opens it and completes when it has closed; the dialog is then
// deleted. Fails with StateError, naming `what`, when the view has no QML engine or the dialog
// cannot be made.
QCoro::Task<void> showAppDialogAndWait(QQuickItem *context, QString viewUrl, QVariantMap properties, QString what);

} // namespace quorvalin
