#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <vector>

namespace quorvalin {

// Test faults: the next operations on a path prefix fail with a chosen code or wait a chosen
// time first (through Clock, so virtual time drives them). A prefix matches the path itself and
// everything below it; an empty prefix matches every path.
class CloudFaultInjector {
public:
    void failNext(const QString &pathPrefix, const QString &code, int times = 1);
    void delayNext(const QString &pathPrefix, std::chrono::milliseconds delay, int times = 1);
    void clear() { m_faults.clear(); }
    bool isEmpty() const { return m_faults.empty(); }

    // Waits and fails as the faults for this path say, using them up.
    QCoro::Task<void> apply(QString path);
    // For work that cannot wait (listener evaluations): fails as the next failure for this path
    // says and uses it up; delays stay for the requests.
    void failNow(const QString &path);

private:
    struct Fault {
        QString prefix;
        QString code;                     // empty: a delay
        std::chrono::milliseconds delay{0};
        int remaining = 1;
    };
    static bool matches(const QString &prefix, const QString &path);
    std::vector<Fault> m_faults;
};

} // namespace quorvalin
