#pragma once

#include "features/auth/repositories/user_repository.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QFuture>
#include <QPromise>
#include <QTimer>

#include <QCoroFuture>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvalin::test {

// Holds awaiting calls until opened; open by default.
class ReadGate {
public:
    void close()
    {
        if (!m_promise) {
            m_promise = std::make_shared<QPromise<void>>();
            m_promise->start();
        }
    }
    void open()
    {
        if (auto promise = std::exchange(m_promise, nullptr))
            promise->finish();
    }
    QCoro::Task<void> pass()
    {
        if (!m_promise)
            co_return;
        QFuture<void> opened = m_promise->future();
        co_await opened;
    }

private:
    std::shared_ptr<QPromise<void>> m_promise;
};

// The watches a fake repository has started: each may deliver once on the next event-loop turn,
// then whatever deliver() or fail() sends while it is not removed.
template <typename Payload, typename Failure = std::exception_ptr>
class FakeWatches {
public:
    using OnData = std::function<void(const Payload &)>;
    using OnFailure = std::function<void(Failure)>;

    // `first`: delivered on the next event-loop turn unless the watch is removed by then.
    CloudListenerRegistration start(OnData onData, OnFailure onFailure, std::optional<Payload> first)
    {
        auto watch = std::make_shared<Watch>(Watch{std::move(onData), std::move(onFailure)});
        m_watches.push_back(watch);
        if (first) {
            QTimer::singleShot(0, [watch, delivered = std::move(*first)] {
                if (watch->onData)
                    watch->onData(delivered);
            });
        }
        return CloudListenerRegistration([watch] {
            watch->onData = nullptr;
            watch->onFailure = nullptr;
        });
    }
    int active() const
    {
        return int(std::count_if(m_watches.begin(), m_watches.end(), [](const auto &watch) { return bool(watch->onData); }));
    }
    void deliver(const Payload &payload)
    {
        for (const auto &watch : std::vector(m_watches)) {
            if (watch->onData)
                watch->onData(payload);
        }
    }
    void fail(Failure failure)
    {
        for (const auto &watch : std::vector(m_watches)) {
            if (watch->onFailure)
                watch->onFailure(failure);
        }
    }

private:
    struct Watch {
        OnData onData;
        OnFailure onFailure;
    };
    std::vector<std::shared_ptr<Watch>> m_watches;
};

// The company's users: a watch delivers them on the next event-loop turn.
class FakeCompanyUsers : public UserRepository {
public:
    std::vector<AppUser> users;
    int watchesStarted = 0;

    QCoro::Task<std::vector<AppUser>> getUsers() override
    {
        const std::vector<AppUser> listed = users;
        co_return listed;
    }
    CloudListenerRegistration watchUsers(UsersWatcher onUsers, WatchErrorHandler onError) override
    {
        ++watchesStarted;
        return m_watches.start(std::move(onUsers), std::move(onError), users);
    }
    QCoro::Task<void> addUser(AppUser) override { co_return; }
    QCoro::Task<void> updateUser(AppUser) override { co_return; }

    void deliver(const std::vector<AppUser> &list) { m_watches.deliver(list); }
    void fail(const CloudException &failure) { m_watches.fail(failure); }
    int activeWatches() const { return m_watches.active(); }

private:
    FakeWatches<std::vector<AppUser>, const CloudException &> m_watches;
};

} // namespace quorvalin::test
