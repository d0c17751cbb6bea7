#pragma once

#include "features/order_revisions/models/order_revision.h"
#include "platform/cloud/cloud_map.h"

#include <QString>

namespace quorvalin {

// A revision as a document of "order_revisions": the stored form with "requestedAt",
// "offerCreatedAt", "customerApprovedAt" and "rejectedAt" as cloud timestamps. Reading takes
// the document id as "id" and accepts timestamps and ISO-8601 text for those dates.
namespace OrderRevisionCloudForm {

CloudMap encode(const OrderRevision &revision);
// Throws a FormatError for a date of another kind ("null" when "requestedAt" is missing), and
// the reader's errors when the stored form does not read.
OrderRevision decode(const QString &documentId, const CloudMap &data);

} // namespace OrderRevisionCloudForm

} // namespace quorvalin
