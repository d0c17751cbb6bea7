/*
 * Checks how a document is listed and removed together with everything stored below its path.
 * Every test starts from the seeded company and its look-alike neighbours. Paths found by
 * documentPathsUnder go on to removeDocuments, and gets, queries and a listener then show what
 * went and what stayed. Listings are sorted before they are compared, so the tests do not depend
 * on the order in which paths come back.
 */
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"

#include <QStringList>

#include <algorithm>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Documents of one company beside neighbours whose paths a careless prefix match would take:
// ids with "_" and "%" (LIKE wildcards) and ids that only start like the company's.
class DocumentTreeTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        CloudWriteBatch seed;
        for (const char *path : {"companies/c_1%", "companies/c_1%/users/u_1", "companies/c_1%/users/u_1/active_session/current",
                                 "companies/c_1%/modular_tank/root/offers/o%1", "companies/c_1%/app_config/global",
                                 // Neighbours: "_" and "%" matched as wildcards, a longer id, the next id in byte order.
                                 "companies/cX1Y", "companies/cX1Y/users/u2", "companies/c_1%-b/users/u3", "companies/c_1%0/users/u4",
                                 "companies/c_1/users/u5", "global_users/u_1"})
            seed.set(path, {{"v", 1}});
        run(admin->commit(seed));
    }

    static QStringList sorted(const std::vector<QString> &paths)
    {
        QStringList list(paths.begin(), paths.end());
        list.sort();
        return list;
    }
};

} // namespace

TEST_F(DocumentTreeTest, TheTreeOfADocumentHoldsItAndEverythingBelowItAndNothingBeside)
{
    // Five of the eleven seeded paths. "-" sorts just before "/" and "0" comes right after it in
    // byte order, so a range scan with a loose bound would also take in companies/c_1%-b or
    // companies/c_1%0.
    EXPECT_EQ(sorted(valueOf(admin->documentPathsUnder("companies/c_1%"))),
              (QStringList{"companies/c_1%", "companies/c_1%/app_config/global", "companies/c_1%/modular_tank/root/offers/o%1",
                           "companies/c_1%/users/u_1", "companies/c_1%/users/u_1/active_session/current"}));
    EXPECT_EQ(sorted(valueOf(admin->documentPathsUnder("companies/c_1%/users/u_1"))),
              (QStringList{"companies/c_1%/users/u_1", "companies/c_1%/users/u_1/active_session/current"}));
    // A document that is not stored itself still has what lies below it.
    EXPECT_EQ(sorted(valueOf(admin->documentPathsUnder("companies/c_1%0"))), QStringList{"companies/c_1%0/users/u4"});
    // Nothing stored at or below the path gives an empty list, not an error.
    EXPECT_TRUE(valueOf(admin->documentPathsUnder("companies/nothing")).empty());
}

TEST_F(DocumentTreeTest, OnlyTheAdministratorMayListATree)
{
    // u_1 is refused although its own document lies inside the tree.
    for (const QString uid : {"u_1", ""}) {
        signInAs(uid);
        EXPECT_EQ(codeOf(database->documentPathsUnder("companies/c_1%")), "permission-denied") << uid.toStdString();
    }
    // A single segment names a collection, not a document, so here even the administrator is
    // refused, for the path and not for missing rights.
    EXPECT_EQ(codeOf(admin->documentPathsUnder("companies")), "invalid-argument");
}

TEST_F(DocumentTreeTest, RemovingATreeIsHeardByListenersAndLeavesTheNeighbours)
{
    std::vector<int> sizes;
    CloudListenerRegistration users =
        admin->listen(CloudQuery("companies/c_1%/users"), [&](const CloudQuerySnapshot &snapshot) { sizes.push_back(snapshot.size()); });
    processEvents();
    // Only u_1 sits directly in users; active_session/current below it belongs to a deeper
    // collection and does not count.
    ASSERT_EQ(sizes, std::vector<int>{1});

    run(admin->removeDocuments(valueOf(admin->documentPathsUnder("companies/c_1%"))));
    processEvents();
    // Only the last size is checked, so the removal may reach the listener in one snapshot or in
    // several.
    EXPECT_EQ(sizes.back(), 0);
    EXPECT_TRUE(valueOf(admin->documentPathsUnder("companies/c_1%")).empty());
    for (const char *neighbour : {"companies/cX1Y/users/u2", "companies/c_1%-b/users/u3", "companies/c_1%0/users/u4", "companies/c_1/users/u5",
                                  "global_users/u_1"})
        EXPECT_TRUE(valueOf(admin->get(neighbour)).exists) << neighbour;
}

TEST_F(DocumentTreeTest, ManyDocumentsGoInCommitsOfAtMost500AndAFailureKeepsTheCommitsBeforeIt)
{
    std::vector<QString> paths;
    // With 500 writes a batch this seeds 0 to 499, 500 to 999 and 1000 to 1099, then stops because
    // 3 * 500 is past 1100.
    for (int batch = 0; batch * CloudWriteBatch::kMaxWrites < 1100; ++batch) {
        CloudWriteBatch seed;
        for (int i = batch * CloudWriteBatch::kMaxWrites; i < std::min(1100, (batch + 1) * CloudWriteBatch::kMaxWrites); ++i) {
            paths.push_back(QStringLiteral("bulk/d%1").arg(i, 4, 10, QLatin1Char('0')));
            seed.set(paths.back(), {{"i", i}});
        }
        run(admin->commit(seed));
    }
    // The third commit's first path fails: the first two commits stand, the rest stays.
    backend->faults().failNext(paths[1000], "unavailable");
    EXPECT_EQ(codeOf(admin->removeDocuments(paths)), "unavailable");
    // 1100 paths less two full commits of 500 leave 100.
    EXPECT_EQ(valueOf(admin->query(CloudQuery("bulk"))).size(), 100);
    // Index 999 is the last path of the second commit and 1000 the first of the third, so these
    // two lines pin the boundary.
    EXPECT_FALSE(valueOf(admin->get(paths[999])).exists);
    EXPECT_TRUE(valueOf(admin->get(paths[1000])).exists);

    // Removing again is repeat-safe.
    run(admin->removeDocuments(paths));
    EXPECT_TRUE(valueOf(admin->query(CloudQuery("bulk"))).isEmpty());
}
