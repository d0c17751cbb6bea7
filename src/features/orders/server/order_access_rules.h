#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The access rules of a company's orders (companies/{companyId}/{productId}/root/orders/{id}),
// judged with the screens' rules on the caller's member record (the caller's uid is its owner id):
// - read: see-all members, the creator and members listed in "visibleToUserIds". A list query of
//   anyone else filters on the caller ("createdByUserId" == uid, "visibleToUserIds" contains
//   uid), on "sourceOfferId" / "activeSourceOfferId" of an offer the caller sees, or asks for
//   the planned assembly dates ("plannedAssemblyDate" not null: the plan is company-wide);
// - create: members who may create orders, naming themselves as creator, status
//   "pendingApproval", with none of the approval, number, cancellation, hold, production stage,
//   assembly plan and revision fields, naming as "sourceOfferId" an offer of the product root
//   that they see and copying its per-unit pricing (OrderSourceOfferPricingSnapshot) as the
//   batch leaves the offer;
// - update, by a viewer, never of "id" or the creator: each changed group of fields on its own
//   rule, applied to the stored order: approval and rejection (a pending order; managers, or
//   approvers who did not create it, naming themselves; an approval takes the work-order
//   counter's next value in the same commit, and the number never changes otherwise), cancel
//   and reactivate (managers; not a fully completed order), hold (managers and approvers; not
//   cancelled or fully completed; set only once numbered), production stages (the next stage or
//   taking back the last one per the stage rule; anything else managers and approvers), the
//   assembly plan (managers and approvers; an approved order not fully completed, except that the
//   sort time alone moves on any planned order that is not cancelled), customer and
//   contact (the offer editors: managers and createQuotes), the offer's pricing (only to the
//   per-unit pricing of the governing offer as the batch leaves it, by a member who may edit
//   that offer's pricing), grants (managers and the creator); any other field managers only;
// - delete: the root user and managers.
namespace OrderAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace OrderAccessRules

} // namespace quorvalin
