#pragma once

#include <QObject>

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

} // namespace quorvalin
