#pragma once

#include "features/auth/models/app_user.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>
#include <QProperty>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace quorvalin {

// The life cycle of a live list of the signed-in user's records: one primary watch per scope
// (company and user) with companion watches that follow it (badges, users), a pull refresh in
// one flight, a reload from storage, and the reset at sign-out. The owner (a list controller)
// says how to watch, read, publish and clear; this object decides when, and which deliveries
// still count.
//
// A watch that ended or failed counts as absent: the next start begins a new one. A pull refresh
// runs one at a time, lasts at least `minimumRefresh` and drops live deliveries while it runs. A
// reset makes every delivery and reload that began before it publish nothing.
class LiveListWatch {
    struct Completion;

public:
    // Tells a companion delivery or a reload whether it may still publish.
    class Guard {
    public:
        // A companion delivery: its watch still runs and no pull refresh owns the list.
        bool accepts() const;
        // A reload: no reset came since it began.
        bool current() const;

    private:
        friend class LiveListWatch;
        Guard(const LiveListWatch *watch, quint64 watchGeneration, quint64 resetGeneration)
            : m_watch(watch), m_watchGeneration(watchGeneration), m_resetGeneration(resetGeneration)
        {
        }

        const LiveListWatch *m_watch;
        quint64 m_watchGeneration;
        quint64 m_resetGeneration;
    };

    // What the primary watch hands its deliveries and its failure to.
    class Feed {
    public:
        // The owner's publishing of one delivery, run only while the delivery counts.
        template <typename Records>
        std::function<void(const Records &)> deliveries(std::function<void(const Records &)> publish) const
        {
            return [feed = *this, publish = std::move(publish)](const Records &records) { feed.deliver([&] { publish(records); }); };
        }
        std::function<void(std::exception_ptr)> failures() const;

    private:
        friend class LiveListWatch;
        Feed(LiveListWatch *watch, quint64 generation, std::shared_ptr<Completion> first)
            : m_watch(watch), m_generation(generation), m_first(std::move(first))
        {
        }
        void deliver(const std::function<void()> &publish) const;

        LiveListWatch *m_watch;
        quint64 m_generation;
        std::shared_ptr<Completion> m_first;
    };

    struct Source {
        Source() {}
        // Names the list in log lines ("Orders list").
        QString name;
        std::function<std::optional<AppUser>()> currentUser;
        // The resolved company id; none while no company is resolved.
        std::function<std::optional<QString>()> companyId;
        // Reads the stored filter; run once, before the first watch or reload. May be empty.
        std::function<QCoro::Task<void>()> loadPreferences;
        // Starts the primary watch (it may throw); none when there is nothing to watch.
        std::function<std::optional<CloudListenerRegistration>(const std::optional<AppUser> &, const Feed &)> watch;
        // Reads everything once and publishes it while the guard is current.
        std::function<QCoro::Task<void>(std::optional<AppUser>, Guard)> reload;
        // Drops every record and companion value the owner holds.
        std::function<void()> clear;
        // What else a reset drops, after clear (a selection, values published to other lists).
        // May be empty.
        std::function<void()> reset;
        std::function<bool()> isEmpty;
        // A watch that fails because the cloud cannot be reached keeps the loading state while
        // nothing is shown (the blocking overlay's placeholder); otherwise loading ends.
        bool blockedWatchKeepsLoading = false;
        std::chrono::milliseconds minimumRefresh{400};
    };

    // A watch that follows the primary one: started after it, removed with it; its deliveries
    // check guard.accepts(). A companion that cannot start leaves its values as they are.
    using Companion = std::function<CloudListenerRegistration(const std::optional<AppUser> &, const Guard &)>;

    explicit LiveListWatch(Source source);
    ~LiveListWatch();
    LiveListWatch(const LiveListWatch &) = delete;
    LiveListWatch &operator=(const LiveListWatch &) = delete;

    void addCompanion(Companion companion);

    // Completes when the primary watch has delivered its first list or failed. No scope (no
    // user or company): a reset.
    QCoro::Task<void> start();
    // One reload from storage; a failure other than unreachable cloud reaches the caller.
    QCoro::Task<void> load();
    // Pull to refresh; overlapping calls share one refresh.
    QCoro::Task<void> refresh();
    // A pull refresh started by the view: `ended` runs when it ends; a failure goes on to the
    // caller (the detached task's error handler).
    QCoro::Task<void> refreshForView(std::function<void()> ended);
    // Stops every watch and drops what is held (sign-out).
    void reset();
    // The loading state with nothing held.
    void prepareForReload();

    bool isLoading() const { return m_isLoading.value(); }
    const QProperty<bool> &isLoadingProperty() const { return m_isLoading; }
    // A guard for a read the owner starts itself (e.g. badges again after a page closes).
    Guard guard() const { return Guard(this, m_watchGeneration, m_resetGeneration); }
    // "company:user", or none without a user or a resolved company.
    std::optional<QString> scopeKeyOf(const std::optional<AppUser> &user) const;

    // Whether the failure is the cloud being unreachable (the blocking overlay is up).
    static bool isConnectivityBlock(const std::exception_ptr &failure);
    // The resolved company of the process, or none.
    static std::optional<QString> resolvedCompanyId();

private:
    struct RefreshFlight;

    QCoro::Task<void> ensurePreferencesLoaded();
    void startCompanions(const std::optional<AppUser> &user);
    void onFailed(quint64 generation, const std::shared_ptr<Completion> &first, const std::exception_ptr &failure);
    QCoro::Task<void> runRefresh(std::shared_ptr<RefreshFlight> flight);

    Source m_source;
    std::vector<Companion> m_companions;
    std::vector<CloudListenerRegistration> m_companionRegistrations;
    std::stop_source m_stop;

    bool m_preferencesLoaded = false;
    CloudListenerRegistration m_primary;
    std::optional<QString> m_scope;
    std::shared_ptr<Completion> m_firstSnapshot;
    // The running watch failed or could not start: it counts as absent.
    bool m_ended = false;
    quint64 m_watchGeneration = 0;
    // Raised by reset: a reload that began before it publishes nothing.
    quint64 m_resetGeneration = 0;
    // A pull refresh owns the list.
    bool m_suspended = false;
    std::shared_ptr<RefreshFlight> m_refreshInFlight;
    QProperty<bool> m_isLoading{false};
};

} // namespace quorvalin
