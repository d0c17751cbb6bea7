/*
 * Each path is built on the text that its parent method returned: a collection extends its parent
 * document, and a document extends its parent collection. Two chains start at the top level,
 * companies/{companyId} and global_users, and the product's data hangs below
 * productRootDocument(). The file-local joined() checks and appends the segments, then document()
 * or collection() passes the whole text through CloudPath as the kind that is expected.
 */
#include "core/firebase/firestore_path_resolver.h"

#include "platform/cloud/cloud_path.h"

#include <initializer_list>

namespace quorvalin {

namespace {

// Appends segments, each checked, to a path already built (empty: the top level); the kind
// (document or collection) is checked by the caller.
QString joined(const QString &base, std::initializer_list<QString> segments)
{
    // The base is not checked again: it is either empty or a text that another path method here
    // returned.
    QString path = base;
    for (const QString &segment : segments) {
        // Checked before joining, because afterwards a "/" inside an identifier looks like a
        // separator: "a/b" would silently become two levels.
        CloudPath::checkSegment(segment);
        // No separator while the path is empty, so a top-level path has no leading slash: an empty
        // base with "companies" and "c1" gives "companies/c1", and that base with "users" gives
        // "companies/c1/users".
        if (!path.isEmpty())
            path += QLatin1Char('/');
        path += segment;
    }
    return path;
}

// Firestore alternates collections and documents, so a document path has an even number of
// segments: companies/c1/users/u1 has four.
QString document(const QString &base, std::initializer_list<QString> segments)
{
    return CloudPath::document(joined(base, segments)).text();
}

// The counterpart for collections, whose paths have an odd number of segments: companies/c1/users
// has three.
QString collection(const QString &base, std::initializer_list<QString> segments)
{
    return CloudPath::collection(joined(base, segments)).text();
}

} // namespace

// The identifiers are stored unchecked; a bad one fails only when a path that contains it is
// built. The database is merely carried along for callers, as no path method uses it.
FirestorePathResolver::FirestorePathResolver(std::shared_ptr<CloudDatabase> database, QString companyId, QString productId)
    : m_database(std::move(database)), m_companyId(std::move(companyId)), m_productId(std::move(productId))
{
}

QString FirestorePathResolver::companyDocument() const
{
    return document(QString(), {QStringLiteral("companies"), m_companyId});
}

QString FirestorePathResolver::usersCollection() const
{
    return collection(companyDocument(), {QStringLiteral("users")});
}

// The per-member paths all start here, so the member's identifier is checked whichever of them is
// asked for.
QString FirestorePathResolver::userDocument(const QString &userId) const
{
    return document(usersCollection(), {userId});
}

// Adds a collection and a document name together, which keeps the segment count even (four plus
// two).
QString FirestorePathResolver::notificationTokenDocument(const QString &userId, const QString &token) const
{
    return document(userDocument(userId), {QStringLiteral("notification_tokens"), token});
}

QString FirestorePathResolver::activeSessionDocument(const QString &userId) const
{
    return document(userDocument(userId), {QStringLiteral("active_session"), QStringLiteral("current")});
}

QString FirestorePathResolver::sessionEventsCollection(const QString &userId) const
{
    return collection(userDocument(userId), {QStringLiteral("session_events")});
}

QString FirestorePathResolver::notificationInboxCollection(const QString &userId) const
{
    return collection(userDocument(userId), {QStringLiteral("notification_inbox")});
}

QString FirestorePathResolver::notificationPreferencesDocument(const QString &userId) const
{
    return document(userDocument(userId), {QStringLiteral("notification_preferences"), QStringLiteral("global")});
}

QString FirestorePathResolver::announcementReadsCollection(const QString &userId) const
{
    return collection(userDocument(userId), {QStringLiteral("announcement_reads")});
}

QString FirestorePathResolver::announcementReadDocument(const QString &userId, const QString &announcementId) const
{
    return document(announcementReadsCollection(userId), {announcementId});
}

QString FirestorePathResolver::announcementsCollection() const
{
    return collection(companyDocument(), {QStringLiteral("announcements")});
}

QString FirestorePathResolver::appConfigDocument() const
{
    return document(companyDocument(), {QStringLiteral("app_config"), QStringLiteral("global")});
}

QString FirestorePathResolver::offerArchiveEmailConfigDocument() const
{
    return document(companyDocument(), {QStringLiteral("offer_archive_config"), QStringLiteral("settings")});
}

QString FirestorePathResolver::offerCompanyProfileDocument() const
{
    return document(companyDocument(), {QStringLiteral("offer_company_profile"), QStringLiteral("settings")});
}

// Built from an empty base, so the result is the same whatever company and product this resolver
// was made for.
QString FirestorePathResolver::globalUsersCollection() const
{
    return collection(QString(), {QStringLiteral("global_users")});
}

QString FirestorePathResolver::globalUserDocument(const QString &userId) const
{
    return document(globalUsersCollection(), {userId});
}

// The product identifier serves as a collection name here. The fixed "root" document below it is
// needed because a collection can only hang under a document: companies/c1/p1/root/offers has five
// segments.
QString FirestorePathResolver::productRootDocument() const
{
    return document(companyDocument(), {m_productId, QStringLiteral("root")});
}

QString FirestorePathResolver::organizationSettingsDocument() const
{
    return document(productRootDocument(), {QStringLiteral("organization_settings"), QStringLiteral("global")});
}

QString FirestorePathResolver::offersCollection() const
{
    return collection(productRootDocument(), {QStringLiteral("offers")});
}

QString FirestorePathResolver::ordersCollection() const
{
    return collection(productRootDocument(), {QStringLiteral("orders")});
}

QString FirestorePathResolver::orderRevisionsCollection() const
{
    return collection(productRootDocument(), {QStringLiteral("order_revisions")});
}

QString FirestorePathResolver::financialRecordsCollection() const
{
    return collection(productRootDocument(), {QStringLiteral("financial_records")});
}

QString FirestorePathResolver::discountRequestsCollection() const
{
    return collection(productRootDocument(), {QStringLiteral("discount_requests")});
}

QString FirestorePathResolver::assemblyReservationsCollection() const
{
    return collection(productRootDocument(), {QStringLiteral("assembly_reservations")});
}

QString FirestorePathResolver::reportRollupsCollection() const
{
    return collection(productRootDocument(), {QStringLiteral("report_rollups")});
}

QString FirestorePathResolver::configuratorTemplatesCollection() const
{
    return collection(productRootDocument(), {QStringLiteral("configurator_templates")});
}

// Shares the "counters" collection with offerNumberCounterDocument(); only the document name keeps
// the two number sequences apart.
QString FirestorePathResolver::workOrderCounterDocument() const
{
    return document(productRootDocument(), {QStringLiteral("counters"), QStringLiteral("work_order_number")});
}

QString FirestorePathResolver::offerNumberCounterDocument() const
{
    return document(productRootDocument(), {QStringLiteral("counters"), QStringLiteral("offer_number")});
}

} // namespace quorvalin
