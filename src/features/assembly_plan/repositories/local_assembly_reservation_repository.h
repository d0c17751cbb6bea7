#pragma once

#include "core/repositories/company_bound_preference.h"
#include "features/assembly_plan/repositories/assembly_reservation_repository.h"

#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

class PreferenceStore;

// The reservations on this device: under "assembly_reservations_v1" the JSON text of one object
// whose members are the reservations' stored forms keyed by their ids. The entry belongs to one
// company (its id is kept beside it): once another company is active it is cleared before use.
//
// Every operation reads the entry afresh, and every write reads, changes and stores it with no
// wait in between, so overlapping writes follow one another and none is lost. A text that is not
// a JSON object makes every operation fail and is never overwritten. A member that does not read
// is left out of every answer (one debug line naming it) and kept as it is by writes; a member of
// a retired type is left out silently and dropped by the next write.
class LocalAssemblyReservationRepository final : public AssemblyReservationRepository {
public:
    static inline const QString kPreferenceKey = QStringLiteral("assembly_reservations_v1");
    static inline const QString kCompanyKey = QStringLiteral("assembly_reservations_v1_company_id");

    // The installation's preference store and the company of CompanyContext.
    LocalAssemblyReservationRepository();
    // Null: the installation's store at the time of each call; an empty resolver: CompanyContext.
    LocalAssemblyReservationRepository(PreferenceStore *preferences, CompanyBoundPreference::CompanyResolver company);
    ~LocalAssemblyReservationRepository() override;

    // Unlike the cloud query, every reservation with any day in the range, by anchor. Delivered
    // once, never inside this call, and again after each save or delete of this store.
    CloudListenerRegistration watchReservationsInRange(QString startKey, QString endKey, ReservationsWatcher onReservations,
                                                       WatchErrorHandler onError) override;
    QCoro::Task<void> saveReservation(AssemblyReservation reservation) override;
    QCoro::Task<void> deleteReservation(QString id) override;
    QCoro::Task<std::vector<AssemblyReservation>> getReservationsInRange(QString startKey, QString endKey);

    // The synchronous forms. readInRange: the reservations with a day in the range, by anchor.
    std::vector<AssemblyReservation> readInRange(const QString &startKey, const QString &endKey) const;
    std::vector<AssemblyReservation> readAll() const;
    // A cloud answer for the anchors between the two keys, in one write: its reservations are
    // stored, and the stored ones anchored between the keys whose id is not in presentIds (the
    // answer's documents, readable or not) are removed.
    void storeAnswer(const std::vector<AssemblyReservation> &reservations, const QString &startKey, const QString &endKey,
                     const QSet<QString> &presentIds) const;

private:
    struct Watch;
    // The keys of a cloud answer and the ids of its documents.
    struct LocalAnswerRange {
        QString startKey;
        QString endKey;
        const QSet<QString> *presentIds = nullptr;
    };

    // One read-modify-write: stores the reservations, removes removedId (when not empty) and,
    // for an answer, what it lacks; retired members go, unreadable ones stay as they are.
    void write(const std::vector<AssemblyReservation> &reservations, const std::optional<LocalAnswerRange> &answered,
               const QString &removedId) const;

    PreferenceStore &preferences() const;
    QString storedText() const;
    void deliverAgain();

    PreferenceStore *m_preferences = nullptr;
    CompanyBoundPreference::CompanyResolver m_company;
    std::vector<std::weak_ptr<Watch>> m_watches;
};

} // namespace quorvalin
