#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The access rules of a company's order revisions
// (companies/{companyId}/{productId}/root/order_revisions/{id}), judged with the screens' rules
// (OrderRevisionPolicy, the order visibility) on the caller's member record and on the stored
// revision and order as committed before the batch; the caller's uid is its owner id:
// - get: viewers of the revision's order; list: members who see every order, or a query on
//   "orderId" equal to one order, or in at most 30 orders, that the caller sees;
// - create: a "pendingOffer" revision without offer, approval or rejection, requested by the
//   caller, who may request a revision of the order (which has no pending revision yet);
// - update, by a viewer of the order, never of the request fields: the workflow's transitions
//   (attaching the offer, the customer's approval, rejection, cancellation), each by a caller
//   the policy lets through and writing only the fields that transition writes, naming the
//   caller as its actor; or the operational cost alone, by the root user and managers;
// - "reasonNote" and "rejectionReason" hold at most 9,999 characters;
// - delete: nobody.
namespace OrderRevisionAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace OrderRevisionAccessRules

} // namespace quorvalin
