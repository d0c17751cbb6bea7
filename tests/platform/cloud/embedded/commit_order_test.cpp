/*
 * Checks how commits are numbered. A path belongs to a realm, either one company or the shared top
 * level, and a commit takes the next number in each realm it writes to, however many documents it
 * writes there. The tests commit through the administrator and then read the counters and the
 * journal straight from the database file with SQL, so they see what was really stored. They cover
 * failed commits, several processes writing at once, and a file that has to be upgraded from the
 * older schema.
 */
#include "platform/cloud/cloud_realm.h"
#include "platform/cloud/cloud_test_support.h"

#include <QProcess>

#include <map>
#include <set>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

class CommitOrderTest : public CloudDatabaseTest {
protected:
    // realm -> its last sequence number, from the counters table.
    std::map<QString, qint64> realmCounters() const
    {
        std::map<QString, qint64> counters;
        for (const QStringList &row : fileRows(filePath(), "SELECT realm, sequence FROM cloud_realms"))
            counters[row[0]] = row[1].toLongLong();
        return counters;
    }
    // realm -> sequence under which the journal holds the commit id.
    std::map<QString, qint64> journalOf(const QString &commitId) const
    {
        std::map<QString, qint64> entries;
        // A commit has one row for each realm it wrote to, all under the same id, so the realm can
        // serve as the key of the map. A commit that failed gives an empty map.
        const QByteArray sql = "SELECT realm, sequence FROM cloud_commits WHERE commit_id = '" + commitId.toUtf8() + "'";
        for (const QStringList &row : fileRows(filePath(), sql.constData()))
            entries[row[0]] = row[1].toLongLong();
        return entries;
    }
    // The journal of one realm in sequence order: {sequence, commit time, commit id}.
    std::vector<QStringList> journalOfRealm(const QString &realm) const
    {
        // The order matters to expectGapFreeRealm, which compares the row at index i with the
        // number i + 1.
        const QByteArray sql = "SELECT sequence, commit_time, commit_id FROM cloud_commits WHERE realm = '" + realm.toUtf8()
                               + "' ORDER BY sequence";
        return fileRows(filePath(), sql.constData());
    }
};

// Checks that a realm's journal numbers its commits 1..count with strictly growing commit times
// and one commit id per number.
void expectGapFreeRealm(const std::vector<QStringList> &journal, int count, const char *realm)
{
    // This stops the function before the loop could index past a short journal. It leaves only
    // this function, and the calling test goes on.
    ASSERT_EQ(int(journal.size()), count) << realm;
    std::set<QString> ids;
    qint64 previousTime = 0;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(journal[size_t(i)][0].toLongLong(), i + 1) << realm;
        const qint64 time = journal[size_t(i)][1].toLongLong();
        EXPECT_GT(time, previousTime) << realm << " sequence " << i + 1;
        previousTime = time;
        // The set drops repeats, so an id journaled under two numbers of the realm makes the final
        // count too small.
        ids.insert(journal[size_t(i)][2]);
    }
    EXPECT_EQ(int(ids.size()), count) << realm;
}

} // namespace

TEST(CloudRealmTest, CompaniesAreRealmsOfTheirOwnAndTheRestIsOne)
{
    // Only a whole first segment equal to companies followed by an id makes a company realm. The
    // near misses pin this down: c10 is not c1, companies_archive is a different collection, and
    // companies deeper in a path does not count.
    const std::vector<std::pair<QString, QString>> cases = {
        {"companies/c1", "companies/c1"},
        {"companies/c1/offers/o1", "companies/c1"},
        {"companies/c1/offers/o1/lines/l1", "companies/c1"},
        {"companies/c10/offers/o1", "companies/c10"},
        {"global_users/u1", "top-level"},
        {"companies_archive/c1", "top-level"},
        {"settings/s/companies/c1", "top-level"},
    };
    for (const auto &[path, realm] : cases)
        EXPECT_EQ(CloudRealm::of(path), realm) << path.toStdString();
}

TEST_F(CommitOrderTest, EachRealmWrittenToTakesItsNextNumberInTheCommitsOwnTransaction)
{
    // Takes number 1 of companies/c1, which is why the expected counters below start there. The
    // last case removes this document.
    ASSERT_EQ(codeOf(admin->set("companies/c1/orders/kept", {{"n", 0}})), QString());
    struct Case {
        const char *name;
        std::vector<CloudWrite> writes;
        QString code;                       // empty: committed
        std::map<QString, qint64> numbered; // realm -> sequence the commit took
    };
    // The cases build on each other: every number expected here follows from the commits of the
    // rows above, so inserting, removing or moving a row changes the ones after it.
    const std::vector<Case> cases = {
        {"a company's document", {CloudWrite::set("companies/c1/orders/o1", {{"n", 1}})}, "", {{"companies/c1", 2}}},
        {"the company document itself", {CloudWrite::set("companies/c1", {{"name", "One"}})}, "", {{"companies/c1", 3}}},
        {"a company and the top level",
         {CloudWrite::set("companies/c1/orders/o2", {{"n", 2}}), CloudWrite::set("global_users/u1", {{"companyId", "c1"}})},
         "",
         {{"companies/c1", 4}, {"top-level", 1}}},
        {"two documents of another company",
         {CloudWrite::set("companies/c2/orders/o1", {{"n", 1}}), CloudWrite::set("companies/c2/offers/f1", {{"n", 1}})},
         "",
         {{"companies/c2", 1}}},
        {"two top-level collections", {CloudWrite::set("settings/s", {{"a", 1}}), CloudWrite::set("log/l1", {{"a", 1}})}, "", {{"top-level", 2}}},
        {"a commit that fails after its first write",
         {CloudWrite::set("companies/c1/orders/o3", {{"n", 3}}), CloudWrite::update("companies/c1/orders/missing", {{"n", 1}})},
         "not-found",
         {}},
        {"a document created and deleted again",
         {CloudWrite::set("companies/c3/orders/o1", {{"n", 1}}), CloudWrite::remove("companies/c3/orders/o1")},
         "",
         {{"companies/c3", 1}}},
        {"the company after a failed commit", {CloudWrite::remove("companies/c1/orders/kept")}, "", {{"companies/c1", 5}}},
    };
    std::map<QString, qint64> counters{{"companies/c1", 1}};
    for (const Case &c : cases) {
        CloudWriteBatch batch;
        for (const CloudWrite &write : c.writes)
            batch.add(write);
        EXPECT_EQ(codeOf(admin->commit(batch)), c.code) << c.name;
        // The failing case expects no rows at all, although its first write was valid: the numbers
        // are taken back together with the writes.
        EXPECT_EQ(journalOf(batch.commitId()), c.numbered) << c.name;
        for (const auto &[realm, sequence] : c.numbered)
            counters[realm] = sequence;
        // The whole table is compared, so a realm that a commit did not touch must neither move
        // nor appear. After the failed commit companies/c1 still stands at 4, and the next one
        // takes 5.
        EXPECT_EQ(realmCounters(), counters) << c.name;
    }
    // The first write of the failed commit must be gone as well.
    EXPECT_FALSE(valueOf(admin->get("companies/c1/orders/o3")).exists);
}

TEST_F(CommitOrderTest, RealmsNumberTheCommitsOfSeveralProcessesWithoutGaps)
{
    constexpr int kPerHelper = 120;
    constexpr int kHere = 120;
    std::vector<std::unique_ptr<QProcess>> helpers;
    for (int i = 0; i < 2; ++i) {
        auto helper = std::make_unique<QProcess>();
        // The helpers are separate processes working on the same database file and the same
        // company, so the numbers must hold across connections and not just within one backend.
        helper->start(QStringLiteral(QUORVALIN_CLOUD_COMMIT_HELPER),
                      {QStringLiteral("company"), filePath(), QStringLiteral("c1"), QString::number(kPerHelper)});
        ASSERT_TRUE(helper->waitForStarted());
        helpers.push_back(std::move(helper));
    }
    // This process commits while the helpers do: orders of the company, every third commit with
    // a top-level entry too, and every fifth failing after its first write.
    ASSERT_TRUE(waitUntil([&] { return realmCounters().count("companies/c1") > 0; }));
    int companyHere = 0;
    int topLevelHere = 0;
    for (int i = 0; i < kHere; ++i) {
        CloudWriteBatch batch;
        batch.set(QStringLiteral("companies/c1/orders/here-%1").arg(i), {{"n", i}});
        if (i % 3 == 0)
            batch.set(QStringLiteral("log/here-%1").arg(i), {{"n", i}});
        // Fails for i = 4, 9, 14 and so on, 24 of the 120. The failing update comes last, after
        // writes that would succeed, so a number leaked by a failed commit would show as a gap.
        const bool fails = i % 5 == 4;
        if (fails)
            batch.update("companies/c1/orders/missing", {{"n", i}});
        ASSERT_EQ(codeOf(admin->commit(batch)), fails ? QString("not-found") : QString()) << i;
        if (!fails) {
            ++companyHere;
            // A top-level entry counts only if its commit went through. Of the 40 multiples of 3
            // below 120, the 8 that also fail, such as 9 and 24, are left out, which gives 32.
            topLevelHere += i % 3 == 0 ? 1 : 0;
        }
    }
    for (const std::unique_ptr<QProcess> &helper : helpers) {
        // The state is asked first because waitForFinished returns false for a process that has
        // already ended.
        ASSERT_TRUE(helper->state() == QProcess::NotRunning || helper->waitForFinished(60000));
        ASSERT_EQ(helper->exitCode(), 0) << helper->readAllStandardError().toStdString();
        EXPECT_EQ(helper->readAllStandardOutput(), "done\n");
    }

    // 2 * 120 from the helpers and 96 from here make 336.
    const int companyTotal = 2 * kPerHelper + companyHere;
    // Counts on each helper adding a top-level entry to half of its commits: 2 * 60 + 32 = 152.
    const int topLevelTotal = 2 * (kPerHelper / 2) + topLevelHere;
    expectGapFreeRealm(journalOfRealm("companies/c1"), companyTotal, "companies/c1");
    expectGapFreeRealm(journalOfRealm(CloudRealm::topLevel()), topLevelTotal, "top-level");
    // Each successful commit creates one order under a name of its own, so the number of documents
    // must equal the number of commits.
    EXPECT_EQ(valueOf(admin->query(CloudQuery("companies/c1/orders"))).size(), companyTotal);
    EXPECT_EQ(realmCounters(), (std::map<QString, qint64>{{"companies/c1", companyTotal}, {"top-level", topLevelTotal}}));
}

TEST_F(CommitOrderTest, AFileOfTheFirstSchemaOpensAndNumbersItsRealmsFromOne)
{
    ASSERT_EQ(codeOf(admin->set("companies/c1/orders/old", {{"n", 1}})), QString());
    // The backend and both database handles are let go before the tables are dropped, so that the
    // file is changed from outside and reopen has to read its schema afresh.
    backend.reset();
    admin.reset();
    database.reset();
    // What a file of schema version 1 holds: documents and meta values, none of the newer tables.
    fileRows(filePath(), "DROP TABLE cloud_realms");
    fileRows(filePath(), "DROP TABLE cloud_commits");
    fileRows(filePath(), "DROP TABLE cloud_trigger_events");
    // The version is set back too, so that the file declares the old schema and does not merely
    // lack its tables.
    fileRows(filePath(), "UPDATE cloud_meta SET value = 1 WHERE key = 'schema_version'");

    reopen();
    EXPECT_EQ(fileRows(filePath(), "SELECT value FROM cloud_meta WHERE key = 'schema_version'").at(0).at(0), "2");
    EXPECT_EQ(valueOf(admin->get("companies/c1/orders/old")).get("n").toInteger(), 1);
    CloudWriteBatch batch;
    batch.set("companies/c1/orders/new", {{"n", 2}});
    ASSERT_EQ(codeOf(admin->commit(batch)), QString());
    // The realm starts at 1 although it already holds a document: commits made before the counters
    // existed are not counted afterwards.
    EXPECT_EQ(journalOf(batch.commitId()), (std::map<QString, qint64>{{"companies/c1", 1}}));
    ASSERT_TRUE(backend->embedded());
    EXPECT_EQ(valueOf(backend->embedded()->integrityCheck()), "ok");
}
