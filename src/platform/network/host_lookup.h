#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>

namespace quorvalin {

// A name lookup that failed in the resolver (no such host, no resolver, aborted): the lookup
// said no, as opposed to a fault of the program.
class HostLookupException : public std::runtime_error {
public:
    explicit HostLookupException(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The system's host-name lookup behind a small interface, so that tests can answer, fail or
// stall it. One lookup serves the whole process; tests put a fake in its place.
class HostLookup {
public:
    // A started lookup: its addresses as text (in the resolver's order, possibly none), or
    // HostLookupException. abort() gives the lookup up; its task then fails at once.
    struct Pending {
        QCoro::Task<QStringList> addresses;
        std::function<void()> abort;
    };

    virtual ~HostLookup() = default;

    // The process-wide lookup: the system's unless a test installed another.
    static HostLookup &instance();
    // Installs a lookup (tests); nullptr puts the system's back.
    static void setInstance(std::shared_ptr<HostLookup> lookup);

    virtual Pending start(const QString &hostName) = 0;
};

} // namespace quorvalin
