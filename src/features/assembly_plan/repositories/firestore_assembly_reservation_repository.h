#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/assembly_plan/repositories/assembly_reservation_repository.h"
#include "features/assembly_plan/repositories/local_assembly_reservation_repository.h"

#include <functional>
#include <memory>

namespace quorvalin {

// The reservations of the company's cloud database, one document per reservation under the
// product root's "assembly_reservations", with a local copy that follows every write and every
// answer of the live query. Every call passes the connectivity guard first.
//
// A document that does not read is left out of the list with one debug line naming it; one of a
// retired type is left out silently. Each answer of the live query is written into the local
// copy in one write, which also removes the reservations anchored in the queried range that the
// answer no longer holds (those left out count as held).
class FirestoreAssemblyReservationRepository final : public AssemblyReservationRepository {
public:
    // The path resolver of the tenant at the time of each call.
    using ScopeResolver = std::function<FirestorePathResolver()>;

    // Fails with a StateError while the cloud is not available.
    explicit FirestoreAssemblyReservationRepository(std::shared_ptr<LocalAssemblyReservationRepository> local);
    FirestoreAssemblyReservationRepository(std::shared_ptr<LocalAssemblyReservationRepository> local, ScopeResolver scope);

    // "reservationDate" >= start and <= end, ordered by it.
    CloudListenerRegistration watchReservationsInRange(QString startKey, QString endKey, ReservationsWatcher onReservations,
                                                       WatchErrorHandler onError) override;
    // The document written whole, then the local copy; a failed cloud write leaves the copy.
    QCoro::Task<void> saveReservation(AssemblyReservation reservation) override;
    QCoro::Task<void> deleteReservation(QString id) override;

private:
    std::shared_ptr<LocalAssemblyReservationRepository> m_local;
    ScopeResolver m_scope;
};

} // namespace quorvalin
