#pragma once

#include "features/offers/services/offer_edit_collaborators.h"
#include "features/offers/services/offer_linked_order_sync.h"
#include "platform/errors/state_error.h"
#include "support/offer_repository_fakes.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quorvalin::test {

// The offer store of the edit tests: records every save in the shared journal, and fails the
// saves while failSaves is set.
class JournalingOfferRepository : public InMemoryOfferRepository {
public:
    explicit JournalingOfferRepository(QStringList *journal) : m_journal(journal) {}

    bool failSaves = false;

    QCoro::Task<void> saveOffer(Offer offer) override
    {
        if (failSaves)
            throw StateError(QStringLiteral("offer store unavailable"));
        m_journal->append(QStringLiteral("save ") + offer.id());
        auto saving = InMemoryOfferRepository::saveOffer(std::move(offer));
        co_await saving;
    }

private:
    QStringList *m_journal;
};

// What the offer edits reach outside themselves, in memory: a store, a signed-in user, the
// offers list as the records it was handed, and the completed discount requests. The
// renumbering is the real default.
class FakeOfferEditCollaborators : public OfferEditCollaborators {
public:
    QStringList journal;
    JournalingOfferRepository repository{&journal};
    std::optional<AppUser> user;
    std::vector<Offer> listed;
    std::vector<Offer> replacedInList;
    std::vector<QString> completedRequestIds;
    bool storeMissing = false;

    OfferRepository *offerRepository() override { return storeMissing ? nullptr : &repository; }
    std::optional<AppUser> currentUser() override { return user; }
    std::vector<Offer> listedOffers() override { return listed; }
    void replaceOfferInList(const Offer &offer) override
    {
        journal.append(QStringLiteral("list ") + offer.id());
        replacedInList.push_back(offer);
    }
    QCoro::Task<void> completeDiscountRequest(AppUser completer, DiscountRequest request) override
    {
        journal.append(QStringLiteral("complete ") + request.id() + QStringLiteral(" by ") + completer.id());
        completedRequestIds.push_back(request.id());
        co_return;
    }
};

// The orders side of the offer edits, in memory: each step is written to the journal of the
// collaborators; contact syncs answer `contactUpdates`, revision lookups `revisions` and
// `groupMembers`; a step named in failStep fails.
class FakeOfferLinkedOrderSync : public OfferLinkedOrderSync {
public:
    explicit FakeOfferLinkedOrderSync(QStringList *journal) : m_journal(journal) {}

    std::vector<Order> contactUpdates;
    std::vector<Order> replacedInCache;
    std::map<QString, std::vector<OfferLinkedRevision>> revisions;
    std::vector<OfferLinkedRevision> groupMembers;
    std::vector<std::pair<QString, double>> costUpdates;
    QString failStep;

    QCoro::Task<std::vector<Order>> syncContactsFromOffer(Offer offer) override
    {
        step(QStringLiteral("contacts ") + offer.id());
        co_return contactUpdates;
    }
    QCoro::Task<int> syncPricingFromOffer(Offer offer, std::optional<DiscountRequest> request) override
    {
        step(QStringLiteral("pricing ") + offer.id() + (request ? QStringLiteral(" for ") + request->id() : QString()));
        co_return 1;
    }
    void replaceOrderInCache(const Order &order) override
    {
        m_journal->append(QStringLiteral("cache ") + order.id());
        replacedInCache.push_back(order);
    }
    QCoro::Task<std::vector<OfferLinkedRevision>> revisionsOfOrder(QString orderId) override
    {
        step(QStringLiteral("revisions ") + orderId);
        const std::vector<OfferLinkedRevision> found = revisions[orderId];
        co_return found;
    }
    QCoro::Task<std::vector<OfferLinkedRevision>> membersSharingOffer(OfferLinkedRevision revision) override
    {
        step(QStringLiteral("group ") + revision.id);
        co_return groupMembers.empty() ? std::vector<OfferLinkedRevision>{revision} : groupMembers;
    }
    QCoro::Task<void> updateOperationalCostInclVat(QString revisionId, double costInclVat) override
    {
        step(QStringLiteral("cost ") + revisionId);
        costUpdates.emplace_back(revisionId, costInclVat);
        co_return;
    }

private:
    void step(const QString &entry)
    {
        m_journal->append(entry);
        if (!failStep.isEmpty() && entry.startsWith(failStep))
            throw StateError(QStringLiteral("order store unavailable"));
    }

    QStringList *m_journal;
};

// Installs both fakes for a test's life and puts the defaults back afterwards.
struct OfferEditFakesInstalled {
    std::shared_ptr<FakeOfferEditCollaborators> collaborators = std::make_shared<FakeOfferEditCollaborators>();
    std::shared_ptr<FakeOfferLinkedOrderSync> sync = std::make_shared<FakeOfferLinkedOrderSync>(&collaborators->journal);

    OfferEditFakesInstalled()
    {
        OfferEditCollaborators::setInstance(collaborators);
        OfferLinkedOrderSync::setInstance(sync);
    }
    ~OfferEditFakesInstalled()
    {
        OfferEditCollaborators::setInstance(nullptr);
        OfferLinkedOrderSync::setInstance(nullptr);
    }
    OfferEditFakesInstalled(const OfferEditFakesInstalled &) = delete;
    OfferEditFakesInstalled &operator=(const OfferEditFakesInstalled &) = delete;
};

} // namespace quorvalin::test
