#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/orders/models/order.h"
#include "platform/cloud/cloud_document_snapshot.h"
#include "platform/cloud/cloud_map.h"

#include <QString>
#include <QStringList>

namespace quorvalin {

// An order as a cloud document: the stored form with its eight instants as timestamps. Reading
// takes timestamps and ISO-8601 text alike, so documents of either age read.
namespace FirestoreOrderRepositoryMapping {

// The instants that the cloud keeps as timestamps; "createdAt" first, the only required one.
const QStringList &timestampKeys();

CloudMap encodeOrder(const Order &order);
// A timestamp as the local ISO-8601 text of its instant; a text unchanged. Anything else (a
// missing value included) throws a FormatError "Unsupported order date value: " and the value.
QString decodeDate(const CloudValue *value);
// Absent or null stays so; otherwise as decodeDate.
std::optional<QString> decodeOptionalDate(const CloudValue *value);
// The document's data with "id" set to the document id and the instants as text, read as an
// order. Throws when it does not read.
Order mapOrderData(const QString &documentId, const CloudMap &data);
Order mapOrderDocument(const CloudDocumentSnapshot &document);
// The order's document under the scope's "orders"; an id holding "/" fails with
// "invalid-argument" rather than naming a document further down.
QString documentPath(const FirestorePathResolver &scope, const QString &orderId);

} // namespace FirestoreOrderRepositoryMapping

} // namespace quorvalin
