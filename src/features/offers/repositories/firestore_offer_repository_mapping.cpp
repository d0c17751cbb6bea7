/*
 * Converts offers to cloud documents and back by way of the JSON key map of OfferJson. Only two
 * keys get special treatment: the date changes between text and timestamp, and on reading the id
 * comes from the document itself.
 */
#include "features/offers/repositories/firestore_offer_repository_mapping.h"

#include "features/offers/models/offer_json.h"
#include "platform/errors/format_error.h"

namespace quorvalin::FirestoreOfferRepositoryMapping {

CloudMap encodeOffer(const Offer &offer)
{
    CloudMap map = CloudMap::fromJson(OfferJson::toJson(offer));
    // Keeps its place in the key order.
    map.insert(QStringLiteral("date"), CloudTimestamp::fromDateTime(offer.date()));
    return map;
}

QString decodeDate(const CloudValue *value)
{
    if (value && value->isTimestamp())
        return OfferJson::formatLocalDateTime(value->toTimestamp().microsecondsSinceEpoch());
    // A text is passed on unchecked; whether it is a valid date is left to the key-map reader.
    if (value && value->isText())
        return value->toText();
    const QString shown = value ? QString::fromStdString(value->toJson().dump()) : QStringLiteral("null");
    throw FormatError(QStringLiteral("Unsupported offer date value: ") + shown);
}

Offer mapOfferDocument(const CloudDocumentSnapshot &document)
{
    // Works on a copy, so the snapshot keeps its stored fields and the date below is still read in
    // its original form.
    CloudMap data = document.data;
    data.insert(QStringLiteral("id"), document.id);
    data.insert(QStringLiteral("date"), decodeDate(document.data.find(QStringLiteral("date"))));
    return OfferJson::fromMap(data);
}

} // namespace quorvalin::FirestoreOfferRepositoryMapping
