/*
 * Fakes whose outcome a test chooses beforehand through public fields: lists and badges to answer
 * with, exceptions to throw, and gates that hold a read or a deletion until opened. Counters and
 * id lists record what was asked, mostly before a gate or failure takes effect, so that attempts
 * which fail are visible too. Changing the held data does not reach a running watch; the test
 * sends that itself with deliver() or fail().
 */
#pragma once

#include "features/offers/repositories/discount_request_repository.h"
#include "features/offers/repositories/offer_repository.h"
#include "platform/cloud/cloud_exception.h"
#include "support/live_list_fakes.h"

#include <exception>
#include <optional>
#include <vector>

namespace quorvalin::test {

using OffersListGate = ReadGate;

// Offers whose watches the test drives: each watch delivers the held list on the next
// event-loop turn (unless deliverOnStart is off), then whatever deliver() or fail() sends.
class OffersListFakeOffers : public OfferRepository {
public:
    // Answers reads and supplies the first delivery of a new watch. deliver() does not store its
    // list here, so a test that wants later reads to agree sets both.
    std::vector<Offer> offers;
    bool deliverOnStart = true;
    // Thrown by watchOffers itself.
    std::exception_ptr startFailure;
    // Looked at after the read gate, so it can still be set while a read is waiting; deleteFailure
    // works the same way.
    std::exception_ptr readFailure;
    std::exception_ptr deleteFailure;
    OffersListGate readGate;
    OffersListGate deleteGate;
    // Counts watches that really started: a startFailure is thrown before the increment.
    int watchesStarted = 0;
    int reads = 0;
    QStringList deletedIds;
    std::optional<AppUser> lastWatchUser;

    int activeWatches() const { return m_watches.active(); }
    void deliver(const std::vector<Offer> &list) { m_watches.deliver(list); }
    void fail(std::exception_ptr failure) { m_watches.fail(failure); }

    QCoro::Task<std::vector<Offer>> getOffers(std::optional<AppUser> viewer) override
    {
        // Counted before the gate, so a test can see that a read has begun while it is still held.
        ++reads;
        auto passing = readGate.pass();
        co_await passing;
        if (readFailure)
            std::rethrow_exception(readFailure);
        // Copied after the gate, so changes made to offers during the wait are in the answer.
        const std::vector<Offer> listed = viewer ? offers : std::vector<Offer>{};
        co_return listed;
    }
    CloudListenerRegistration watchOffers(std::optional<AppUser> user, OffersWatcher onOffers, WatchErrorHandler onError) override
    {
        // Thrown straight to the caller of watchOffers, not passed to onError; fail() is the way
        // to reach onError later.
        if (startFailure)
            std::rethrow_exception(startFailure);
        ++watchesStarted;
        lastWatchUser = user;
        // The list is copied when the watch starts; nullopt means that nothing is delivered until
        // the test calls deliver().
        return m_watches.start(std::move(onOffers), std::move(onError), deliverOnStart ? std::optional(offers) : std::nullopt);
    }
    QCoro::Task<void> saveOffer(Offer offer) override
    {
        // Appends without looking for the id, so saving an offer twice holds it twice and
        // getOfferById returns the earlier one.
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
        // A failed deletion leaves both deletedIds and offers untouched; a successful one records
        // the id even if no offer had it.
        if (deleteFailure)
            std::rethrow_exception(deleteFailure);
        deletedIds.append(id);
        std::erase_if(offers, [&](const Offer &offer) { return offer.id() == id; });
    }
    QCoro::Task<void> updateVisibleToUserIds(QString, QStringList) override { co_return; }

private:
    FakeWatches<std::vector<Offer>> m_watches;
};

// Badges the test sets; requests for the resynchronisation reads.
class OffersListFakeDiscountRequests : public DiscountRequestRepository {
public:
    BadgeMap badges;
    std::exception_ptr badgeReadFailure;
    std::exception_ptr requestsReadFailure;
    int badgeWatchesStarted = 0;
    QStringList requestReads;
    // Filters from reads and from watch starts together, in call order. They are only recorded:
    // the badges returned are not narrowed by them.
    std::vector<std::optional<QString>> badgeFilters;

    void deliver(const BadgeMap &map) { m_watches.deliver(map); }

    QCoro::Task<void> saveRequest(DiscountRequest) override { co_return; }
    QCoro::Task<std::optional<DiscountRequest>> getRequestById(QString) override { co_return std::nullopt; }
    QCoro::Task<std::vector<DiscountRequest>> getRequestsByOfferId(QString offerId) override
    {
        // Recorded before the failure check, so failed reads are listed too.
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
                                                                     WatchErrorHandler onError) override
    {
        ++badgeWatchesStarted;
        badgeFilters.push_back(requesterFilterUserId);
        // A badge watch starts with the current badges, even when the map is empty; there is no
        // switch like deliverOnStart here.
        return m_watches.start(std::move(onBadges), std::move(onError), badges);
    }

private:
    FakeWatches<BadgeMap> m_watches;
};

using OffersListFakeUsers = FakeCompanyUsers;

} // namespace quorvalin::test
