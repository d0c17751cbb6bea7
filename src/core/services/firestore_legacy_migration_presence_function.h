#pragma once

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The one-time copy of the older layout asks whether a target collection of the legacy company
// already holds documents. Listing the collection would hand out a document the caller may not
// see, so the server answers the question alone.
//
// "legacyMigrationTargetHasDocuments" with {"collectionPath": text}: the path must be the users or
// the offers collection of the legacy company under the copy's product root, and the caller an
// active member of that company (by its global user entry; the member record may not be copied
// yet). Answers {"hasDocuments": bool}. Not signed in: "unauthenticated"; no path text:
// "invalid-argument"; anything else: "permission-denied".
namespace FirestoreLegacyMigrationPresenceFunction {

inline const QString kName = QStringLiteral("legacyMigrationTargetHasDocuments");
inline const QString kCollectionPathKey = QStringLiteral("collectionPath");
inline const QString kHasDocumentsKey = QStringLiteral("hasDocuments");

void registerIn(CloudServerModule &module);

} // namespace FirestoreLegacyMigrationPresenceFunction

} // namespace quorvalin
