/*
 * Turns SIGTERM and SIGINT into a Qt signal by way of a pipe. The handler only writes the signal
 * number; a notifier on the read end wakes the event loop, where readPipe() may run ordinary code.
 * The pipe and the previous actions are global because a signal handler has no object to work
 * with, so one instance may exist at a time.
 */
#include "host/termination_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace quorvalin::host {

namespace {

constexpr int kHandledSignals[] = {SIGTERM, SIGINT};

// Written by the handler, read by the notifier; -1 while no instance exists.
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[std::size(kHandledSignals)];

// Async-signal-safe: one write to a non-blocking pipe. A full pipe already holds a request.
void onSignal(int number)
{
    // write() may change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    Q_ASSERT(g_pipe[0] < 0);
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        qWarning("Termination signals: no pipe, SIGTERM and SIGINT keep their default action");
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed last, when the pipe and its notifier are ready for a signal.
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
        ::sigaction(kHandledSignals[i], &action, &g_previous[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (g_pipe[0] < 0)
        return;
    // The previous actions return before the pipe closes; otherwise a late signal would write to a
    // closed or reused descriptor.
    for (std::size_t i = 0; i < std::size(kHandledSignals); ++i)
        ::sigaction(kHandledSignals[i], &g_previous[i], nullptr);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::readPipe()
{
    // Signals that came together make one request.
    unsigned char bytes[16];
    ssize_t count = 0;
    int last = 0;
    // Reads until the pipe is empty, or the notifier would fire again. SIGINT (2) followed by
    // SIGTERM (15) leaves 15 in last and emits once.
    while ((count = ::read(g_pipe[0], bytes, sizeof bytes)) > 0)
        last = bytes[count - 1];
    if (last == 0)
        return;
    m_lastSignal = last;
    Q_EMIT terminationRequested();
}

} // namespace quorvalin::host
