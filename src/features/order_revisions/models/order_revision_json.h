#pragma once

#include "features/order_revisions/models/order_revision.h"
#include "features/order_revisions/models/order_revision_requested_configuration.h"
#include "platform/cloud/cloud_map.h"

namespace quorvalin {

// The stored form of a revision, as the local copy keeps it and the cloud document starts from:
// exact key order, optional keys left out, instants as local ISO-8601 text. Readers also take
// the forms older versions wrote (the flat configuration, the retired approval keys and
// statuses); writers never produce them.
//
// A required key that is missing or of another kind fails with a TypeError, an unreadable date
// with a FormatError; both name the key, never its value.
namespace OrderRevisionJson {

CloudMap toJson(const OrderRevision &revision);
OrderRevision fromJson(const CloudMap &map);

// The nested "requestedConfiguration" map; the half counts are integers.
CloudMap requestedConfigurationToJson(const OrderRevisionRequestedConfiguration &configuration);
OrderRevisionRequestedConfiguration requestedConfigurationFromJson(const CloudMap &map);

} // namespace OrderRevisionJson

} // namespace quorvalin
