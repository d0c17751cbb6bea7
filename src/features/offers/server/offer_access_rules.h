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
// - delete: the root user and managers.
// The one-time copy of the older single-company layout may create copies of the older top-level
// offers in the legacy company, and ask whether its offers collection holds anything (a query
// without filters, limited to one document) while it is empty or older offers exist.
namespace OfferAccessRules {

void registerIn(CloudServerModule &module, const QString &rootUserEmail);

} // namespace OfferAccessRules

} // namespace quorvalin
