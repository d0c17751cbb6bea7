#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The access rules of a company's offers (companies/{companyId}/{productId}/root/offers/{id}),
// with the screens' policies applied to the caller's member record (the caller's uid is its
// owner id):
// - read: see-all members (the order see-all test), the creator ("createdByUserId") and members
//   listed in "visibleToUserIds". A list query of anyone else must filter "createdByUserId" ==
//   uid or "visibleToUserIds" array-contains uid;
// - create: the root user, managers and members with createQuotes (revision offers also members
//   with viewAllRecords), naming the caller as "createdByUserId";
// - update, by a viewer: "createdByUserId" and "id" never change. The root user, managers and
//   members with createQuotes (revision offers also viewAllRecords) change the offer; the customer
//   fields only the root user and managers, except that order creators may fill contact fields
//   that are empty; "visibleToUserIds" the root user, managers and the creator. Any viewer may
//   set "archiveEmailSentAt" alone;
// - pricing (a create, or an update that changes a field of OfferPricingStanding::fields()), by
//   anyone but the root user and managers: refused while an order made from the offer is not
//   cancelled, and the discount stays within the staff limit of the volume pricing tier;
// - delete: the root user and managers.
// The one-time copy of the older single-company layout may create copies of the older top-level
// offers in the legacy company; whether that collection holds anything it asks a function
// (FirestoreLegacyMigrationPresenceFunction), never a listing.
namespace OfferAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace OfferAccessRules

} // namespace quorvalin
