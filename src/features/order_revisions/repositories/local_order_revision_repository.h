#pragma once

#include "core/repositories/company_bound_preference.h"
#include "features/orders/repositories/order_revision_repository.h"

#include <QString>

#include <map>
#include <vector>

namespace quorvalin {

class PreferenceStore;

// The revisions on this device: under "order_revisions_v1" the JSON text of one object whose
// members are the revisions' stored forms keyed by their ids. The entry belongs to one company
// (its id is kept beside it): once another company is active it is cleared before use. Nothing
// is kept in memory between calls.
//
// Every operation reads the entry afresh, and a save reads, changes and stores it with no wait
// in between, so overlapping saves never lose one another's change. A text that is not JSON
// makes every operation fail with the decoding error and is never overwritten; a text that is
// JSON but no object reads as no revisions. A member that does not read is left out of every
// answer (one debug line naming it) and kept as it is by saves of other revisions.
class LocalOrderRevisionRepository final : public OrderRevisionRepository {
public:
    static inline const QString kPreferenceKey = QStringLiteral("order_revisions_v1");
    static inline const QString kCompanyKey = QStringLiteral("order_revisions_v1_company_id");

    // The installation's preference store and the company of CompanyContext.
    LocalOrderRevisionRepository();
    // Null: the installation's store at the time of each call; an empty resolver: CompanyContext.
    LocalOrderRevisionRepository(PreferenceStore *preferences, CompanyBoundPreference::CompanyResolver company);

    QCoro::Task<std::optional<OrderRevision>> getRevisionById(QString revisionId) override;
    QCoro::Task<std::vector<OrderRevision>> getRevisionsByOrderId(QString orderId) override;
    QCoro::Task<std::optional<OrderRevision>> getPendingRevisionByOrderId(QString orderId) override;
    QCoro::Task<QSet<QString>> getPendingRevisionOrderIds(OrderRevisionReadScope scope) override;
    // The badge sets once, never inside this call, then nothing more.
    CloudListenerRegistration watchRevisionBadgeSets(OrderRevisionReadScope scope, BadgeSetsWatcher onSets,
                                                     WatchErrorHandler onError) override;
    QCoro::Task<OrderRevisionBadgeSets> getRevisionBadgeSets(OrderRevisionReadScope scope) override;
    QCoro::Task<int> allocateNextRevisionNumber(QString orderId) override;
    QCoro::Task<void> saveRevision(OrderRevision revision) override;
    // Nothing happens for an unknown id.
    QCoro::Task<void> updateOperationalCostInclVat(QString revisionId, double amount) override;

    // The synchronous forms: every readable revision by id, one revision, one order's revisions
    // by number, and the save of one or more revisions in one rewrite of the entry.
    std::map<QString, OrderRevision> readAll() const;
    // The same as readAll, with the text read here and, when it is large, decoded on a worker;
    // members left out are named on this thread afterwards. The badge reads and the watch read
    // the same way and make their sets on the worker too.
    QCoro::Task<std::map<QString, OrderRevision>> readAllOffUiThread() const;
    std::optional<OrderRevision> readById(const QString &revisionId) const;
    std::vector<OrderRevision> readByOrderId(const QString &orderId) const;
    void storeNow(const std::vector<OrderRevision> &revisions) const;

private:
    PreferenceStore &preferences() const;
    QString storedText() const;

    PreferenceStore *m_preferences = nullptr;
    CompanyBoundPreference::CompanyResolver m_company;
};

} // namespace quorvalin
