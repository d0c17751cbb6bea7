#pragma once

#include "features/offers/models/offer.h"
#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_map.h"

#include <QString>

namespace quorvalin {

// The cloud form of an offer: its key map with "date" as a timestamp of the same instant. The
// document id is the offer's id.
namespace FirestoreOfferRepositoryMapping {

CloudMap encodeOffer(const Offer &offer);
// The document id wins over a stored "id". Fails with a FormatError for a "date" that is
// neither a timestamp nor a text, and for everything the key-map reader refuses.
Offer mapOfferDocument(const CloudDocumentSnapshot &document);
// A timestamp gives the text of its local time, a text stays as it is; anything else (absence
// included) fails with "Unsupported offer date value: " and the value.
QString decodeDate(const CloudValue *value);

} // namespace FirestoreOfferRepositoryMapping

} // namespace quorvalin
