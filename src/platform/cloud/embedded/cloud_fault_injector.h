#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <vector>

namespace quorvalin {

// Test faults: the next operations on a path prefix fail with a chosen code or wait a chosen
// time first (through Clock, so virtual time drives them), or the next commits are applied and
// their answer is lost. A prefix matches the path itself and everything below it; an empty prefix
// matches every path.
class CloudFaultInjector {
public:
    void failNext(const QString &pathPrefix, const QString &code, int times = 1);
    void delayNext(const QString &pathPrefix, std::chrono::milliseconds delay, int times = 1);
    // The next commits writing under the prefix are stored (listeners and triggers see them),
    // and the caller gets "deadline-exceeded", as when a reply does not come back in time.
    void loseAnswerNext(const QString &pathPrefix, int times = 1);
    void clear() { m_faults.clear(); }
    bool isEmpty() const { return m_faults.empty(); }

    // Waits and fails as the faults for this path say, using them up.
    QCoro::Task<void> apply(QString path);
    // For work that cannot wait (listener evaluations): fails as the next failure for this path
    // says and uses it up; delays stay for the requests.
    void failNow(const QString &path);
    // Whether the answer of a commit writing to this path is to be lost; uses the fault up.
    bool takeLostAnswer(const QString &path);

private:
    enum class Kind { Fail, Delay, LoseAnswer };
    struct Fault {
        Kind kind = Kind::Fail;
        QString prefix;
        QString code;
        std::chrono::milliseconds delay{0};
        int remaining = 1;
    };
    static bool matches(const QString &prefix, const QString &path);
    std::vector<Fault> m_faults;
};

} // namespace quorvalin
