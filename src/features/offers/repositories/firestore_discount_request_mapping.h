#pragma once

#include "features/offers/models/discount_request.h"
#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_map.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace quorvalin {

// The cloud document of a discount request: the local form with its three dates as timestamps,
// and the partial writes that move a request on from pending.
namespace FirestoreDiscountRequestMapping {

using Patch = std::vector<std::pair<QString, CloudValue>>;

CloudMap toDocument(const DiscountRequest &request);
// The document's name is the id. Dates may be timestamps or texts; any other value of
// "requestedAt" (its absence included) fails with FormatError "Unsupported discount request date
// value: ..."; the rest as DiscountRequestJson::fromJson.
DiscountRequest fromDocument(const CloudDocumentSnapshot &document);
// None for a pending request (the whole document is written). Completed: status, completedAt
// and completedByUserId when present; cancelled: status; rejected: status, rejectedAt,
// rejectedByUserId when present, and the trimmed rejection reason when not empty. A completed
// or rejected request without its date fails with StateError.
std::optional<Patch> lifecyclePatch(const DiscountRequest &request);

} // namespace FirestoreDiscountRequestMapping

} // namespace quorvalin
