#pragma once

#include "features/offers/models/offer.h"
#include "platform/cloud/cloud_map.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <optional>

namespace quorvalin {

// The key map of an offer: the local form as it stands (one JSON text per offer), and the cloud
// form once FirestoreOfferRepositoryMapping has put a timestamp in place of "date". Key order
// and omission rules are exact; readers of both forms depend on them.
namespace OfferJson {

// Keys of optional fields are left out when absent, empty, false or not above 0 (each by its
// own rule). A record without module counts is written in its old form, with its outer size
// and without "aFull", so that it reads back as such.
nlohmann::ordered_json toJson(const Offer &offer);

// The record of a key map. A missing required key or a value of the wrong kind (a text for a
// number, a real for an integer, anything but a text for a text) fails the whole map with a
// FormatError naming the key; no partial record is made. Null counts as absent.
Offer fromMap(const CloudMap &map);
// The same for a JSON value; anything but an object fails.
Offer fromJson(const nlohmann::ordered_json &json);

// "2024-05-17T09:41:07.250": the local wall time, no zone, milliseconds always and the
// microseconds only when not zero.
QString formatLocalDateTime(qint64 microsecondsSinceEpoch);
QString formatLocalDateTime(const QDateTime &dateTime);
// A text of that shape read as local time; a text with a zone ("Z", "+03:00") is that instant.
// Nothing for anything else.
std::optional<QDateTime> parseDateTime(const QString &text);

} // namespace OfferJson

} // namespace quorvalin
