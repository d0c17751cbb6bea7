#pragma once

#include <QCoroTask>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>

namespace quorvalin {

// One store at a time. A store asked for while one runs waits for it; the requests that arrive
// meanwhile are served together by one more store, started when the running one has ended, so
// that it writes the working state as it then stands and an older write never lands after a
// newer one. Each caller completes with the store that carried its request, and gets that
// store's failure.
class SerialStoreQueue : public QObject {
    Q_OBJECT

public:
    using Store = std::function<QCoro::Task<void>()>;

    // The store reads what to write when it starts. It must not refer to the queue's owner after
    // its owner has gone; the queue itself touches nothing of its own once destroyed.
    explicit SerialStoreQueue(Store store, QObject *parent = nullptr);
    ~SerialStoreQueue() override;

    QCoro::Task<void> request();
    bool isRunning() const { return bool(m_running); }

private:
    struct Run;
    QCoro::Task<void> drive(std::shared_ptr<Run> run);

    Store m_store;
    std::shared_ptr<Run> m_running;
    std::shared_ptr<Run> m_waiting;
};

} // namespace quorvalin
