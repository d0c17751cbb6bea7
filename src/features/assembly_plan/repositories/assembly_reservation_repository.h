#pragma once

#include "features/assembly_plan/models/assembly_reservation.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <vector>

namespace quorvalin {

// Assembly date reservations, in the cloud with a local copy or only locally.
class AssemblyReservationRepository {
public:
    // Each call replaces the previous list.
    using ReservationsWatcher = std::function<void(const std::vector<AssemblyReservation> &)>;
    // A failed connectivity check, a failed live query or a snapshot that cannot be read.
    using WatchErrorHandler = std::function<void(std::exception_ptr)>;

    virtual ~AssemblyReservationRepository() = default;

    // The reservations anchored between the two date keys (both included), by anchor, live. The
    // local store delivers again after each of its own saves and deletes.
    virtual CloudListenerRegistration watchReservationsInRange(QString startKey, QString endKey, ReservationsWatcher onReservations,
                                                               WatchErrorHandler onError) = 0;
    // Creates or replaces the whole reservation.
    virtual QCoro::Task<void> saveReservation(AssemblyReservation reservation) = 0;
    // Removing an id that is not stored succeeds.
    virtual QCoro::Task<void> deleteReservation(QString id) = 0;
};

} // namespace quorvalin
