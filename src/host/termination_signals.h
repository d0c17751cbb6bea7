#pragma once

#include <QObject>

class QSocketNotifier;

namespace quorvalin::host {

// Turns SIGTERM and SIGINT (a desktop logout, Ctrl+C in a terminal) into a request on the UI
// thread's event loop, so that the program quits as when its window is closed instead of
// dying where it stands. The handler only writes one byte to a pipe; a socket notifier on the
// event loop reads it and emits terminationRequested. One instance at a time; its destructor
// restores the previous handlers.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // The signal number of the last request, 0 before any.
    int lastSignal() const { return m_lastSignal; }

Q_SIGNALS:
    void terminationRequested();

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
    int m_lastSignal = 0;
};

} // namespace quorvalin::host
