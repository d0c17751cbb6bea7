#pragma once

#include "core/firebase/cloud_decoded_document.h"
#include "core/firebase/firestore_path_resolver.h"
#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "platform/cloud/cloud_document_snapshot.h"

#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace quorvalin {

class LocalOfferRepository;

// The reads of the cloud offer repository that more than one operation shares.
namespace FirestoreOfferRepositoryQueries {

// One document as decoded: its offer, or the reason it cannot be read.
using DecodedDocument = CloudDecodedDocument<Offer>;

// Plain work on plain values: runs on any thread.
DecodedDocument decodeDocument(const CloudDocumentSnapshot &document);
// The debug line of a document that cannot be read, on the UI thread: one damaged document is
// left out of a list, never fails or hides it, and the line is its only trace.
void reportUnreadable(const DecodedDocument &decoded);
// The readable offers of the documents, in their order; a line for each one left out. Many
// documents are decoded on a worker: a first answer of thousands of offers must not hold the UI
// thread.
QCoro::Task<std::vector<Offer>> readableOffers(std::vector<CloudDocumentSnapshot> documents);

// The creator's offers first, then the shared ones whose id is not among them, each list in
// its own order.
std::vector<Offer> combineOfferSnapshots(const std::vector<Offer> &created, const std::vector<Offer> &shared);

// The offers a member without the see-all right owns (by owner id) or is granted, unsorted and
// unfiltered: creator query, then shared query, without repeating an id.
QCoro::Task<std::vector<Offer>> queryOffersForRegularUser(FirestorePathResolver scope, AppUser viewer);

// The local offers move into an empty company only for a signed-in member who sees all of them,
// never without a viewer: the local copy must not fill a company that is not the member's own.
bool shouldMigrateFromLocal(const std::optional<AppUser> &viewer, bool signedIn);

// Writes every local offer of the scope's company to its document, one after another, and
// answers them as the viewer sees them. A local copy of another company moves nothing.
QCoro::Task<std::vector<Offer>> migrateFromLocalCache(FirestorePathResolver scope, std::shared_ptr<LocalOfferRepository> local,
                                                      AppUser viewer);

} // namespace FirestoreOfferRepositoryQueries

} // namespace quorvalin
