#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The access rules of a company's discount requests
// (companies/{companyId}/{productId}/root/discount_requests/{id}); the caller's uid is its owner
// id:
// - read: the root user, managers, the requester, and viewers of the request's offer. A list
//   query of anyone else must filter "requestedByUserId" == uid, or "offerId" == an offer the
//   caller views;
// - create: a pending request of the caller, without resolution fields and with a reason of at
//   most 500 characters, on an ordinary offer with module counts that the caller views, by a
//   member with createQuotes who is neither the root user nor a manager (the discount policy);
// - update: only from pending: to cancelled by the requester (the status alone), to completed or
//   rejected by the root user or the assigned manager (the status and that resolution's own
//   fields, naming the caller); every other field keeps its value;
// - delete: nobody.
namespace DiscountRequestAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace DiscountRequestAccessRules

} // namespace quorvalin
