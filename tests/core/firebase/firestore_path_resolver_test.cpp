/*
 * Checks the paths that are built from a company id, a product id and the ids given with each
 * call. One test compares them with the expected layout as text; the other passes ids that are not
 * a single path segment and expects "invalid-argument".
 */
#include "core/firebase/firestore_path_resolver.h"
#include "platform/cloud/cloud_exception.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;

TEST(FirestorePathResolverTest, BuildsEveryTenantPath)
{
    // Building a path needs no database, so it may be null. The ids all differ, so one in the
    // wrong place shows up in the text.
    const FirestorePathResolver paths(nullptr, QStringLiteral("c1"), QStringLiteral("p2"));
    // Collections and documents alternate, so a document path has an even number of segments:
    // companies/c1/p2/root has four, and "offers" below it makes five, a collection. The paths
    // under global_users contain neither the company nor the product.
    const struct {
        QString path;
        const char *expected;
    } cases[] = {
        {paths.companyDocument(), "companies/c1"},
        {paths.usersCollection(), "companies/c1/users"},
        {paths.notificationTokenDocument("u9", "t1"), "companies/c1/users/u9/notification_tokens/t1"},
        {paths.activeSessionDocument("u9"), "companies/c1/users/u9/active_session/current"},
        {paths.sessionEventsCollection("u9"), "companies/c1/users/u9/session_events"},
        {paths.notificationInboxCollection("u9"), "companies/c1/users/u9/notification_inbox"},
        {paths.notificationPreferencesDocument("u9"), "companies/c1/users/u9/notification_preferences/global"},
        {paths.announcementReadsCollection("u9"), "companies/c1/users/u9/announcement_reads"},
        {paths.announcementReadDocument("u9", "a1"), "companies/c1/users/u9/announcement_reads/a1"},
        {paths.announcementsCollection(), "companies/c1/announcements"},
        {paths.appConfigDocument(), "companies/c1/app_config/global"},
        {paths.offerArchiveEmailConfigDocument(), "companies/c1/offer_archive_config/settings"},
        {paths.offerCompanyProfileDocument(), "companies/c1/offer_company_profile/settings"},
        {paths.globalUsersCollection(), "global_users"},
        {paths.globalUserDocument("u9"), "global_users/u9"},
        {paths.productRootDocument(), "companies/c1/p2/root"},
        {paths.organizationSettingsDocument(), "companies/c1/p2/root/organization_settings/global"},
        {paths.offersCollection(), "companies/c1/p2/root/offers"},
        {paths.ordersCollection(), "companies/c1/p2/root/orders"},
        {paths.orderRevisionsCollection(), "companies/c1/p2/root/order_revisions"},
        {paths.financialRecordsCollection(), "companies/c1/p2/root/financial_records"},
        {paths.discountRequestsCollection(), "companies/c1/p2/root/discount_requests"},
        {paths.assemblyReservationsCollection(), "companies/c1/p2/root/assembly_reservations"},
        {paths.reportRollupsCollection(), "companies/c1/p2/root/report_rollups"},
        {paths.configuratorTemplatesCollection(), "companies/c1/p2/root/configurator_templates"},
        {paths.workOrderCounterDocument(), "companies/c1/p2/root/counters/work_order_number"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.path, QString::fromUtf8(c.expected));
}

// An identifier can never reach outside its place in the layout.
TEST(FirestorePathResolverTest, RefusesIdentifiersThatAreNotOneSegment)
{
    // Gives "built" when nothing was thrown, so a wrongly accepted id shows up as a mismatch and
    // cannot pass unnoticed.
    const auto codeOf = [](const std::function<QString()> &build) {
        try {
            build();
            return QStringLiteral("built");
        } catch (const CloudException &error) {
            return error.code();
        }
    };
    // "a/b" adds one segment and would turn a collection path into a document path. "a/b/c" adds
    // two and keeps the kind, so a count of segments alone would not notice it. An empty id would
    // leave a gap between two slashes.
    for (const QString &bad : {QStringLiteral("a/b"), QStringLiteral("a/b/c"), QStringLiteral(".."), QStringLiteral("."), QString()}) {
        // Constructed outside codeOf(): the resolver accepts the bad id, and the refusal comes
        // when a path is built from it.
        const FirestorePathResolver company(nullptr, bad, QStringLiteral("modular_tank"));
        EXPECT_EQ(codeOf([&] { return company.organizationSettingsDocument(); }), "invalid-argument") << bad.toStdString();
        // The bad id now stands in the product's place, so the path has to be one below the
        // product.
        const FirestorePathResolver product(nullptr, QStringLiteral("c1"), bad);
        EXPECT_EQ(codeOf([&] { return product.offersCollection(); }), "invalid-argument") << bad.toStdString();
        // Company and product are valid here, so the refusal concerns the id passed with the call.
        const FirestorePathResolver fine(nullptr, QStringLiteral("c1"), QStringLiteral("modular_tank"));
        EXPECT_EQ(codeOf([&] { return fine.globalUserDocument(bad); }), "invalid-argument") << bad.toStdString();
        // The user id is valid and only the last one is bad, so a check of the first argument
        // alone would not be enough.
        EXPECT_EQ(codeOf([&] { return fine.announcementReadDocument(QStringLiteral("u1"), bad); }), "invalid-argument")
            << bad.toStdString();
    }
}
