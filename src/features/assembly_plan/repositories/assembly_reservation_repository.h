#pragma once

namespace quorvalin {

// Assembly date reservations, in the cloud with a local copy or only locally.
class AssemblyReservationRepository {
public:
    virtual ~AssemblyReservationRepository() = default;
};

} // namespace quorvalin
