#pragma once

#include <QString>

#include <memory>

namespace quorvalin {

class CloudDatabase;

// The cloud paths of one tenant: everything of a company lies under companies/{companyId}, and
// each product line has its root at companies/{companyId}/{productId}/root. No other code spells
// a collection or document name of this layout. Members give the path text; each segment is
// checked as it is built, so an identifier holding "/" or ".." fails with "invalid-argument".
// Building a path reads and writes nothing.
class FirestorePathResolver {
public:
    FirestorePathResolver(std::shared_ptr<CloudDatabase> database, QString companyId, QString productId);

    const std::shared_ptr<CloudDatabase> &database() const { return m_database; }
    const QString &companyId() const { return m_companyId; }
    const QString &productId() const { return m_productId; }

    QString companyDocument() const;
    QString usersCollection() const;
    QString notificationTokenDocument(const QString &userId, const QString &token) const;
    QString activeSessionDocument(const QString &userId) const;
    QString sessionEventsCollection(const QString &userId) const;
    QString notificationInboxCollection(const QString &userId) const;
    QString notificationPreferencesDocument(const QString &userId) const;
    QString announcementReadsCollection(const QString &userId) const;
    QString announcementReadDocument(const QString &userId, const QString &announcementId) const;
    QString announcementsCollection() const;
    QString appConfigDocument() const;
    QString offerArchiveEmailConfigDocument() const;
    QString offerCompanyProfileDocument() const;
    QString globalUsersCollection() const;
    QString globalUserDocument(const QString &userId) const;
    QString productRootDocument() const;
    QString organizationSettingsDocument() const;
    QString offersCollection() const;
    QString ordersCollection() const;
    QString orderRevisionsCollection() const;
    QString financialRecordsCollection() const;
    QString discountRequestsCollection() const;
    QString assemblyReservationsCollection() const;
    QString reportRollupsCollection() const;
    QString configuratorTemplatesCollection() const;
    QString workOrderCounterDocument() const;
    QString offerNumberCounterDocument() const;

private:
    QString userDocument(const QString &userId) const;

    std::shared_ptr<CloudDatabase> m_database;
    QString m_companyId;
    QString m_productId;
};

} // namespace quorvalin
