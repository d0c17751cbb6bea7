#pragma once

#include "features/auth/repositories/user_repository.h"
#include "features/offers/repositories/discount_request_repository.h"
#include "features/offers/repositories/offer_repository.h"
#include "platform/cloud/cloud_exception.h"

#include <QFuture>
#include <QPromise>
#include <QTimer>

#include <QCoroFuture>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace quorvalin::test {

// Holds awaiting calls until opened; open by default.
class OffersListGate {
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

// Offers whose watches the test drives: each watch delivers the held list on the next
// event-loop turn (unless deliverOnStart is off), then whatever deliver() or fail() sends.
class OffersListFakeOffers : public OfferRepository {
public:
    std::vector<Offer> offers;
    bool deliverOnStart = true;
    // Thrown by watchOffers itself.
    std::exception_ptr startFailure;
    std::exception_ptr readFailure;
    std::exception_ptr deleteFailure;
    OffersListGate readGate;
    OffersListGate deleteGate;
    int watchesStarted = 0;
    int reads = 0;
    QStringList deletedIds;
    std::optional<AppUser> lastWatchUser;

    int activeWatches() const
    {
        return int(std::count_if(m_watches.begin(), m_watches.end(), [](const auto &watch) { return bool(watch->onOffers); }));
    }
    void deliver(const std::vector<Offer> &list)
    {
        for (const auto &watch : std::vector(m_watches)) {
            if (watch->onOffers)
                watch->onOffers(list);
        }
    }
    void fail(std::exception_ptr failure)
    {
        for (const auto &watch : std::vector(m_watches)) {
            if (watch->onError)
                watch->onError(failure);
        }
    }

    QCoro::Task<std::vector<Offer>> getOffers(std::optional<AppUser> viewer) override
    {
        ++reads;
        auto passing = readGate.pass();
        co_await passing;
        if (readFailure)
            std::rethrow_exception(readFailure);
        const std::vector<Offer> listed = viewer ? offers : std::vector<Offer>{};
        co_return listed;
    }
    CloudListenerRegistration watchOffers(std::optional<AppUser> user, OffersWatcher onOffers, WatchErrorHandler onError) override
    {
        if (startFailure)
            std::rethrow_exception(startFailure);
        ++watchesStarted;
        lastWatchUser = user;
        auto watch = std::make_shared<Watch>(Watch{std::move(onOffers), std::move(onError)});
        m_watches.push_back(watch);
        if (deliverOnStart) {
            QTimer::singleShot(0, [watch, list = offers] {
                if (watch->onOffers)
                    watch->onOffers(list);
            });
        }
        return CloudListenerRegistration([watch] {
            watch->onOffers = nullptr;
            watch->onError = nullptr;
        });
    }
    QCoro::Task<void> saveOffer(Offer offer) override
    {
        offers.push_back(offer);
        co_return;
    }
    QCoro::Task<std::optional<Offer>> getOfferById(QString id) override
    {
        for (const Offer &offer : offers) {
            if (offer.id() == id)
                co_return offer;
        }
        co_return std::nullopt;
    }
    QCoro::Task<void> deleteOffer(QString id) override
    {
        auto passing = deleteGate.pass();
        co_await passing;
        if (deleteFailure)
            std::rethrow_exception(deleteFailure);
        deletedIds.append(id);
        std::erase_if(offers, [&](const Offer &offer) { return offer.id() == id; });
    }
    QCoro::Task<void> updateVisibleToUserIds(QString, QStringList) override { co_return; }

private:
    struct Watch {
        OffersWatcher onOffers;
        WatchErrorHandler onError;
    };
    std::vector<std::shared_ptr<Watch>> m_watches;
};

// Badges the test sets; requests for the resynchronisation reads.
class OffersListFakeDiscountRequests : public DiscountRequestRepository {
public:
    BadgeMap badges;
    std::exception_ptr badgeReadFailure;
    std::exception_ptr requestsReadFailure;
    int badgeWatchesStarted = 0;
    QStringList requestReads;
    std::vector<std::optional<QString>> badgeFilters;

    void deliver(const BadgeMap &map)
    {
        for (const auto &watch : std::vector(m_watches)) {
            if (*watch)
                (*watch)(map);
        }
    }

    QCoro::Task<void> saveRequest(DiscountRequest) override { co_return; }
    QCoro::Task<std::optional<DiscountRequest>> getRequestById(QString) override { co_return std::nullopt; }
    QCoro::Task<std::vector<DiscountRequest>> getRequestsByOfferId(QString offerId) override
    {
        requestReads.append(offerId);
        if (requestsReadFailure)
            std::rethrow_exception(requestsReadFailure);
        co_return std::vector<DiscountRequest>{};
    }
    QCoro::Task<std::optional<DiscountRequest>> getPendingRequestByOfferId(QString) override { co_return std::nullopt; }
    QCoro::Task<BadgeMap> getDiscountRequestListBadgeByOfferId(std::optional<QString> requesterFilterUserId) override
    {
        badgeFilters.push_back(requesterFilterUserId);
        if (badgeReadFailure)
            std::rethrow_exception(badgeReadFailure);
        const BadgeMap read = badges;
        co_return read;
    }
    CloudListenerRegistration watchDiscountRequestListBadgeByOfferId(std::optional<QString> requesterFilterUserId, BadgesWatcher onBadges,
                                                                     WatchErrorHandler) override
    {
        ++badgeWatchesStarted;
        badgeFilters.push_back(requesterFilterUserId);
        auto watch = std::make_shared<BadgesWatcher>(std::move(onBadges));
        m_watches.push_back(watch);
        QTimer::singleShot(0, [watch, map = badges] {
            if (*watch)
                (*watch)(map);
        });
        return CloudListenerRegistration([watch] { *watch = nullptr; });
    }

private:
    std::vector<std::shared_ptr<BadgesWatcher>> m_watches;
};

// The company's members: a watch delivers them on the next event-loop turn.
class OffersListFakeUsers : public UserRepository {
public:
    std::vector<AppUser> users;
    int watchesStarted = 0;

    QCoro::Task<std::vector<AppUser>> getUsers() override
    {
        const std::vector<AppUser> listed = users;
        co_return listed;
    }
    CloudListenerRegistration watchUsers(UsersWatcher onUsers, WatchErrorHandler) override
    {
        ++watchesStarted;
        auto watch = std::make_shared<UsersWatcher>(std::move(onUsers));
        QTimer::singleShot(0, [watch, list = users] {
            if (*watch)
                (*watch)(list);
        });
        return CloudListenerRegistration([watch] { *watch = nullptr; });
    }
    QCoro::Task<void> addUser(AppUser) override { co_return; }
    QCoro::Task<void> updateUser(AppUser) override { co_return; }
};

} // namespace quorvalin::test
