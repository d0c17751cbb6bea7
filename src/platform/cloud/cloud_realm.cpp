/*
 * Derives a realm name from a document path by cutting it after the company id, or answers the
 * shared top-level name.
 */
#include "platform/cloud/cloud_realm.h"

namespace quorvalin {

QString CloudRealm::topLevel()
{
    return QStringLiteral("top-level");
}

QString CloudRealm::of(const QString &documentPath)
{
    static const QString companies = QStringLiteral("companies/");
    if (!documentPath.startsWith(companies))
        return topLevel();
    const qsizetype end = documentPath.indexOf(QLatin1Char('/'), companies.size());
    // "companies/c1" has no further slash, so the company document itself already is the realm
    // name.
    return end < 0 ? documentPath : documentPath.left(end);
}

} // namespace quorvalin
