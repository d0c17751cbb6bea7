#pragma once

#include "features/offers/models/discount_request.h"
#include "platform/cloud/cloud_map.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvalin {

// The local stored form of a discount request: a key map in a fixed order, dates as ISO-8601
// texts of the local date and time without a zone. The cloud mapping of the repository builds
// on it.
namespace DiscountRequestJson {

// "id" ... "reason", "status", "requestedAt", the completion and rejection keys only when
// present ("rejectionReason" only when not empty), "requestedFromExistingOfferDetail" only when
// true, "schemaVersion".
CloudMap toJson(const DiscountRequest &request);
// Fails with TypeError for a missing or wrong-typed required key or a wrong-typed optional one,
// and with FormatError for a "requestedAt" that is not an ISO-8601 date. Unknown statuses read
// as pending; unreadable completion and rejection dates as absent.
DiscountRequest fromJson(const CloudMap &data);

// "2024-03-05T09:07:00.000": the local date and time, milliseconds, no zone.
QString writeDate(const QDateTime &dateTime);
// "YYYY-MM-DD", optionally "T" (or a blank) and "HH:MM", ":SS", a fraction, and a zone ("Z" or
// "±HH:MM"). A text without a zone is local time; one with a zone is turned into local time.
// Nothing for anything else.
std::optional<QDateTime> readDate(const QString &text);

} // namespace DiscountRequestJson

} // namespace quorvalin
