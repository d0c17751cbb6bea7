#pragma once

#include "features/assembly_plan/models/assembly_reservation.h"
#include "platform/cloud/cloud_map.h"

#include <QString>

#include <optional>

namespace quorvalin {

// A reservation as a document of "assembly_reservations": the stored form with "createdAt",
// "updatedAt" and "sortAt" as cloud timestamps of the same instants, written whole.
namespace AssemblyReservationCloudForm {

CloudMap encode(const AssemblyReservation &reservation);

// The document's reservation under the document id; none for a retired type ("capacity",
// "crew"). The dates read from cloud timestamps or ISO-8601 text; a date of another kind, or a
// missing creation or change time, throws a FormatError "Unsupported assembly reservation date: "
// and the value, and a stored form that does not read the reader's errors.
std::optional<AssemblyReservation> tryMapDocument(const QString &documentId, const CloudMap &data);

} // namespace AssemblyReservationCloudForm

} // namespace quorvalin
