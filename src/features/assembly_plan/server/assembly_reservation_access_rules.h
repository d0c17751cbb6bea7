#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The access rules of a company's assembly reservations
// (companies/{companyId}/{productId}/root/assembly_reservations/{id}), judged on the caller's
// member record as committed:
// - read (get and list): every member of the company; the plan is company-wide;
// - create, update and delete: the root user, managers and members with approveOrders;
// - a written reservation is a "dayBlock" or a "placeholder" under its own id, anchored at a
//   canonical date key ("reservationDate") that is the first of its "reservationDateKeys" when it
//   has them: at most 14 canonical keys, ascending; "createdByUserId" is the caller on create,
//   and neither it nor "createdAt" changes afterwards.
namespace AssemblyReservationAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace AssemblyReservationAccessRules

} // namespace quorvalin
