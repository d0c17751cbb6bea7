#include "common/lists/live_list_watch.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/services/company_context.h"
#include "core/utils/detached_task.h"
#include "platform/clock/clock.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QCoroFuture>
#include <QDebug>
#include <QFuture>
#include <QPromise>

namespace quorvalin {

// Completed once; waiters await its future.
struct LiveListWatch::Completion {
    Completion()
    {
        future = promise.future();
        promise.start();
    }
    void complete()
    {
        if (done)
            return;
        done = true;
        promise.finish();
    }

    QPromise<void> promise;
    QFuture<void> future;
    bool done = false;
};

struct LiveListWatch::RefreshFlight {
    Completion finished;
    std::exception_ptr failure;
};

bool LiveListWatch::Guard::accepts() const
{
    return m_watchGeneration == m_watch->m_watchGeneration && !m_watch->m_suspended;
}

bool LiveListWatch::Guard::current() const
{
    return m_resetGeneration == m_watch->m_resetGeneration;
}

void LiveListWatch::Feed::deliver(const std::function<void()> &publish) const
{
    if (m_generation != m_watch->m_watchGeneration)
        return;
    // A pull refresh owns the list until it ends; the wait for a first list ends all the same.
    if (!m_watch->m_suspended) {
        publish();
        m_watch->m_isLoading = false;
    }
    m_first->complete();
}

std::function<void(std::exception_ptr)> LiveListWatch::Feed::failures() const
{
    return [feed = *this](std::exception_ptr failure) { feed.m_watch->onFailed(feed.m_generation, feed.m_first, failure); };
}

LiveListWatch::LiveListWatch(Source source) : m_source(std::move(source))
{
    if (!m_source.companyId)
        m_source.companyId = &LiveListWatch::resolvedCompanyId;
}

LiveListWatch::~LiveListWatch()
{
    m_stop.request_stop();
}

void LiveListWatch::addCompanion(Companion companion)
{
    m_companions.push_back(std::move(companion));
}

bool LiveListWatch::isConnectivityBlock(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FirebaseConnectivityBlockedException &) {
        return true;
    } catch (...) {
        return false; // any other failure
    }
}

std::optional<QString> LiveListWatch::resolvedCompanyId()
{
    CompanyContext &context = CompanyContext::instance();
    if (!context.isResolved())
        return std::nullopt;
    return context.companyId();
}

std::optional<QString> LiveListWatch::scopeKeyOf(const std::optional<AppUser> &user) const
{
    if (!user)
        return std::nullopt;
    const std::optional<QString> companyId = m_source.companyId();
    if (!companyId || companyId->isEmpty())
        return std::nullopt;
    return *companyId + u':' + user->id();
}

QCoro::Task<void> LiveListWatch::ensurePreferencesLoaded()
{
    if (m_preferencesLoaded || !m_source.loadPreferences)
        co_return;
    // Set before the read, so that overlapping callers read once.
    m_preferencesLoaded = true;
    auto loading = m_source.loadPreferences();
    co_await loading;
}

QCoro::Task<void> LiveListWatch::start()
{
    auto loadingPreferences = ensurePreferencesLoaded();
    co_await loadingPreferences;
    const std::optional<AppUser> user = m_source.currentUser();
    const std::optional<QString> scopeKey = scopeKeyOf(user);
    if (!scopeKey) {
        reset();
        co_return;
    }
    if (scopeKey == m_scope && m_primary.isActive() && !m_ended) {
        // The running watch serves this scope: only wait for its first list.
        if (const std::shared_ptr<Completion> first = m_firstSnapshot) {
            QFuture<void> arrived = first->future;
            co_await arrived;
        }
        co_return;
    }

    m_primary.remove();
    m_scope = scopeKey;
    const auto first = std::make_shared<Completion>();
    m_firstSnapshot = first;
    m_ended = false;
    const quint64 generation = ++m_watchGeneration;
    // A list already on screen stays while the new watch starts.
    if (m_source.isEmpty())
        m_isLoading = true;

    try {
        std::optional<CloudListenerRegistration> registration = m_source.watch(user, Feed(this, generation, first));
        if (registration) {
            m_primary = std::move(*registration);
        } else {
            qDebug().noquote() << m_source.name + QStringLiteral(": nothing to watch");
            m_ended = true;
            m_isLoading = false;
            first->complete();
        }
    } catch (const FirebaseConnectivityBlockedException &) {
        // The blocking overlay is up; connectivity's return starts the watch again.
        m_ended = true;
        m_isLoading = m_source.isEmpty();
        first->complete();
    } catch (...) {
        m_ended = true;
        m_isLoading = false;
        first->complete();
        throw;
    }

    startCompanions(user);
    QFuture<void> arrived = first->future;
    co_await arrived;
}

void LiveListWatch::onFailed(quint64 generation, const std::shared_ptr<Completion> &first, const std::exception_ptr &failure)
{
    if (generation != m_watchGeneration)
        return;
    qDebug().noquote() << m_source.name + QStringLiteral(" watch error: ") + failureText(failure);
    // An ended watch is started again by the next open of the tab or connectivity's return.
    m_ended = true;
    m_isLoading = m_source.blockedWatchKeepsLoading && isConnectivityBlock(failure) && m_source.isEmpty();
    first->complete();
}

void LiveListWatch::startCompanions(const std::optional<AppUser> &user)
{
    m_companionRegistrations.clear();
    const Guard companionGuard = guard();
    for (const Companion &companion : m_companions) {
        try {
            m_companionRegistrations.push_back(companion(user, companionGuard));
        } catch (...) {
            // A companion that cannot start leaves its values as they are, like its errors.
        }
    }
}

QCoro::Task<void> LiveListWatch::load()
{
    auto loadingPreferences = ensurePreferencesLoaded();
    co_await loadingPreferences;
    if (m_source.isEmpty())
        prepareForReload();
    const Guard reloadGuard = guard();
    auto reloading = attempt(m_source.reload(m_source.currentUser(), reloadGuard));
    const Attempt<void> reloaded = co_await reloading;
    if (!reloadGuard.current())
        co_return;
    if (!reloaded.failure) {
        m_isLoading = false;
        co_return;
    }
    if (isConnectivityBlock(reloaded.failure)) {
        // The blocking overlay covers the list; the next delivery or load clears the state.
        m_isLoading = true;
        co_return;
    }
    m_isLoading = false;
    std::rethrow_exception(reloaded.failure);
}

QCoro::Task<void> LiveListWatch::refresh()
{
    std::shared_ptr<RefreshFlight> flight = m_refreshInFlight;
    if (!flight) {
        flight = std::make_shared<RefreshFlight>();
        m_refreshInFlight = flight;
        DetachedTask::start(runRefresh(flight));
    }
    QFuture<void> finished = flight->finished.future;
    co_await finished;
    if (flight->failure)
        std::rethrow_exception(flight->failure);
}

QCoro::Task<void> LiveListWatch::refreshForView(std::function<void()> ended)
{
    auto refreshing = attempt(refresh());
    const Attempt<void> refreshed = co_await refreshing;
    ended();
    if (refreshed.failure)
        std::rethrow_exception(refreshed.failure);
}

QCoro::Task<void> LiveListWatch::runRefresh(std::shared_ptr<RefreshFlight> flight)
{
    const std::stop_token stop = m_stop.get_token();
    m_suspended = true;
    prepareForReload();
    auto loadingPreferences = ensurePreferencesLoaded();
    co_await loadingPreferences;
    const Guard reloadGuard = guard();
    // Side by side: the refresh never ends sooner than the pause after the reload began.
    auto pausing = Clock::instance().sleep(m_source.minimumRefresh, stop);
    auto reloading = attempt(m_source.reload(m_source.currentUser(), reloadGuard));
    const Attempt<void> reloaded = co_await reloading;
    const bool paused = co_await pausing;
    if (!paused) {
        // The owner is going away.
        flight->finished.complete();
        co_return;
    }
    if (reloadGuard.current()) {
        m_suspended = false;
        if (!reloaded.failure) {
            m_isLoading = false;
        } else if (!isConnectivityBlock(reloaded.failure)) {
            m_isLoading = false;
            flight->failure = reloaded.failure;
        }
        // Unreachable cloud: the emptied list keeps its loading placeholder, and nothing is said.
    }
    if (m_refreshInFlight == flight)
        m_refreshInFlight.reset();
    flight->finished.complete();
}

void LiveListWatch::prepareForReload()
{
    m_isLoading = true;
    m_source.clear();
}

void LiveListWatch::reset()
{
    ++m_watchGeneration;
    ++m_resetGeneration;
    m_primary.remove();
    m_companionRegistrations.clear();
    m_scope.reset();
    // Nobody waits for a first list of a watch that no longer runs.
    if (const std::shared_ptr<Completion> first = std::exchange(m_firstSnapshot, nullptr))
        first->complete();
    m_ended = false;
    // A refresh that runs on publishes nothing now; later watch deliveries are taken again.
    m_suspended = false;
    m_isLoading = false;
    m_source.clear();
    if (m_source.reset)
        m_source.reset();
}

} // namespace quorvalin
