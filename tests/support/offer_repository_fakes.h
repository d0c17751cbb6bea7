/*
 * Keeps offers and discount requests in plain public vectors that a test fills and reads directly,
 * behind the same interfaces the code under test uses. The writes on the offer side change the
 * vector and then call notify(), which filters out revisions and calls the registered watchers
 * before the write returns. The discount request side has no such push: its badge watch sends one
 * empty map and later saves go unannounced. The methods run to their end without waiting for
 * anything.
 */
#pragma once

#include "features/offers/repositories/discount_request_repository.h"
#include "features/offers/repositories/offer_repository.h"

#include <QTimer>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quorvalin::test {

// Offers in memory, for tests of code above the repository. Lists are every non-revision offer
// in insertion order (no viewer filter: tests that need one override getOffers); a watch
// delivers on the next event-loop turn and again after every write until it is removed.
class InMemoryOfferRepository : public OfferRepository {
public:
    // Changing this vector directly tells no watcher; the change reaches them with the next write
    // made through a method.
    std::vector<Offer> offers;

    // With no viewer the answer is empty, however many offers are held; with one, the viewer's
    // identity makes no difference.
    QCoro::Task<std::vector<Offer>> getOffers(std::optional<AppUser> viewer) override
    {
        co_return viewer ? visibleList() : std::vector<Offer>{};
    }

    CloudListenerRegistration watchOffers(std::optional<AppUser>, OffersWatcher onOffers, WatchErrorHandler) override
    {
        // The function sits behind a shared pointer so that the timer, m_watchers and the
        // registration all see one copy, and emptying it once stops both the first delivery and
        // the later ones.
        auto watcher = std::make_shared<OffersWatcher>(std::move(onOffers));
        m_watchers.push_back(watcher);
        // The list is built when the timer fires, so offers written between the call and that turn
        // are part of the first delivery.
        QTimer::singleShot(0, [watcher, this] {
            if (*watcher)
                (*watcher)(visibleList());
        });
        return CloudListenerRegistration([watcher] { *watcher = nullptr; });
    }

    // Replaces an offer with the same id in its place; a new one goes to the front. With A, B
    // held, saving C gives C, A, B, and saving B again keeps that order.
    QCoro::Task<void> saveOffer(Offer offer) override
    {
        auto found = std::find_if(offers.begin(), offers.end(), [&](const Offer &o) { return o.id() == offer.id(); });
        if (found != offers.end())
            *found = offer;
        else
            offers.insert(offers.begin(), offer);
        notify();
        co_return;
    }

    // Refuses a taken id before any wait, then saves through saveOffer (so subclasses that
    // record or fail saves see creations too).
    QCoro::Task<void> createOffer(Offer offer) override
    {
        if (std::any_of(offers.begin(), offers.end(), [&](const Offer &o) { return o.id() == offer.id(); }))
            throw CloudException::alreadyExists(QStringLiteral("an offer with this id exists"));
        auto saving = saveOffer(std::move(offer));
        co_await saving;
    }

    // Searches the whole vector, so a revision that the lists leave out is still found by its id.
    QCoro::Task<std::optional<Offer>> getOfferById(QString id) override
    {
        for (const Offer &offer : offers) {
            if (offer.id() == id)
                co_return offer;
        }
        co_return std::nullopt;
    }

    // An unknown id removes nothing and raises nothing, yet the watchers still get a delivery.
    QCoro::Task<void> deleteOffer(QString id) override
    {
        std::erase_if(offers, [&](const Offer &o) { return o.id() == id; });
        notify();
        co_return;
    }

    QCoro::Task<void> updateVisibleToUserIds(QString offerId, QStringList ids) override
    {
        for (Offer &offer : offers) {
            if (offer.id() == offerId) {
                // The offer is rebuilt from a copy of its fields with only the id list replaced,
                // so its other fields and its position stay as they were.
                Offer::Fields fields = offer.fields();
                fields.visibleToUserIds = ids;
                offer = Offer(std::move(fields));
            }
        }
        notify();
        co_return;
    }

protected:
    std::vector<Offer> visibleList() const
    {
        std::vector<Offer> list;
        std::copy_if(offers.begin(), offers.end(), std::back_inserter(list), [](const Offer &o) { return !o.isRevision(); });
        return list;
    }

    void notify()
    {
        // The list is taken once, before the first callback, so the watchers called in this round
        // receive the same offers.
        const std::vector<Offer> list = visibleList();
        for (const auto &watcher : m_watchers) {
            if (*watcher)
                (*watcher)(list);
        }
    }

private:
    // A removed watch keeps its entry here as an emptied function, which notify() skips.
    std::vector<std::shared_ptr<OffersWatcher>> m_watchers;
};

// Discount requests in memory; badges are not resolved (tests that need them override the two
// badge calls).
class InMemoryDiscountRequestRepository : public DiscountRequestRepository {
public:
    std::vector<DiscountRequest> requests;

    QCoro::Task<void> saveRequest(DiscountRequest request) override
    {
        auto found = std::find_if(requests.begin(), requests.end(), [&](const DiscountRequest &r) { return r.id() == request.id(); });
        if (found != requests.end())
            *found = request;
        else
            requests.push_back(request);
        co_return;
    }

    QCoro::Task<std::optional<DiscountRequest>> getRequestById(QString id) override
    {
        for (const DiscountRequest &request : requests) {
            if (request.id() == id)
                co_return request;
        }
        co_return std::nullopt;
    }

    // Newest request first; the stable sort leaves requests with equal times in stored order.
    QCoro::Task<std::vector<DiscountRequest>> getRequestsByOfferId(QString offerId) override
    {
        std::vector<DiscountRequest> list;
        std::copy_if(requests.begin(), requests.end(), std::back_inserter(list),
                     [&](const DiscountRequest &r) { return r.offerId() == offerId; });
        std::stable_sort(list.begin(), list.end(),
                         [](const DiscountRequest &a, const DiscountRequest &b) { return a.requestedAt() > b.requestedAt(); });
        co_return list;
    }

    QCoro::Task<std::optional<DiscountRequest>> getPendingRequestByOfferId(QString offerId) override
    {
        // With several pending requests for one offer, the one stored first is returned.
        for (const DiscountRequest &request : requests) {
            if (request.offerId() == offerId && request.status() == DiscountRequestStatus::pending)
                co_return request;
        }
        co_return std::nullopt;
    }

    QCoro::Task<BadgeMap> getDiscountRequestListBadgeByOfferId(std::optional<QString>) override { co_return BadgeMap{}; }

    CloudListenerRegistration watchDiscountRequestListBadgeByOfferId(std::optional<QString>, BadgesWatcher onBadges,
                                                                     WatchErrorHandler) override
    {
        auto watcher = std::make_shared<BadgesWatcher>(std::move(onBadges));
        // The empty map is sent once, and only if the watch has not been removed before the timer
        // fires.
        QTimer::singleShot(0, [watcher] {
            if (*watcher)
                (*watcher)(BadgeMap{});
        });
        return CloudListenerRegistration([watcher] { *watcher = nullptr; });
    }
};

} // namespace quorvalin::test
