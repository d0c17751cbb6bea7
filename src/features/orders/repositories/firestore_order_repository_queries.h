#pragma once

#include "core/firebase/cloud_decoded_document.h"
#include "core/firebase/firestore_path_resolver.h"
#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"
#include "platform/cloud/cloud_document_snapshot.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// The reads of the cloud order repository that more than one operation shares.
namespace FirestoreOrderRepositoryQueries {

// One document as decoded: its order, or why it does not read.
using DecodedOrderDocument = CloudDecodedDocument<Order>;

// Plain work on plain values: runs on any thread. Whatever the reader throws makes the
// document unreadable.
DecodedOrderDocument decodeDocument(const CloudDocumentSnapshot &document);
std::vector<DecodedOrderDocument> decodeAll(const std::vector<CloudDocumentSnapshot> &documents);
// The debug line of a document left out of a list; on the UI thread.
void reportUnreadable(const DecodedOrderDocument &decoded);
// The readable orders in snapshot order, each unreadable one named in a debug line. Many
// documents are decoded on a worker: a first snapshot of thousands must not hold the UI thread.
QCoro::Task<std::vector<Order>> readableOrders(std::vector<CloudDocumentSnapshot> documents);

// The creator's orders first, then the shared ones whose id is not among them.
std::vector<Order> combineOrderSnapshots(const std::vector<Order> &created, const std::vector<Order> &shared);
// Empty without a user, else the orders the user may see, sorted for display.
std::vector<Order> finalizeOrders(const std::vector<Order> &orders, const std::optional<AppUser> &user);

// The created-by query (when the user has an owner id) then the shared-with query, read once
// each, one after the other; unfiltered.
QCoro::Task<std::vector<Order>> queryOrdersForRegularUser(FirestorePathResolver scope, AppUser user);

// Sorted by unit index, the order among equal indexes kept.
std::vector<Order> sortByUnitIndex(std::vector<Order> orders);
// The first list, then every order of the second whose id is not yet present, by unit index.
std::vector<Order> mergeOrdersOfOffer(const std::vector<Order> &bySource, const std::vector<Order> &byActiveSource);

} // namespace FirestoreOrderRepositoryQueries

} // namespace quorvalin
