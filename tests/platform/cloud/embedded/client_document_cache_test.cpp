#include "platform/cloud/cloud_test_support.h"

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

const QString kCachedOffers = QStringLiteral("companies/c1/modular_tank/root/offers");

QString cachedOffer(const char *id)
{
    return kCachedOffers + QLatin1Char('/') + QLatin1String(id);
}

// The client handle reads as u1 of company c1; u3 is a member of c1 too.
class ClientDocumentCacheTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        seed.set("global_users/u3", {{"companyId", "c1"}, {"isActive", true}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
        signInAs("u1");
    }

    void write(const QString &path, const CloudMap &data) { ASSERT_EQ(codeOf(admin->set(path, data)), QString()); }
    void erase(const QString &path) { ASSERT_EQ(codeOf(admin->remove(path)), QString()); }
    CloudDocumentSnapshot read(const QString &path, CloudSource source = CloudSource::Default)
    {
        return valueOf(database->get(path, source));
    }
    CodedOutcome<CloudDocumentSnapshot> fromCache(const QString &path) { return outcomeOf(database->get(path, CloudSource::Cache)); }
    // "absent" when the cache cannot answer, "missing" for a document it knows is missing, else the
    // cached value of n.
    QString cachedN(const QString &path)
    {
        const CodedOutcome<CloudDocumentSnapshot> outcome = fromCache(path);
        if (outcome.code == "unavailable")
            return QStringLiteral("absent");
        if (!outcome.value)
            return outcome.code;
        EXPECT_TRUE(outcome.value->fromCache);
        return outcome.value->exists ? QString::number(outcome.value->get("n").toInteger()) : QStringLiteral("missing");
    }
    QStringList idsFromCache(const CloudQuery &query)
    {
        const CloudQuerySnapshot snapshot = valueOf(database->query(query, CloudSource::Cache));
        EXPECT_TRUE(snapshot.fromCache);
        QStringList ids;
        for (const CloudDocumentSnapshot &document : snapshot.documents) {
            EXPECT_TRUE(document.fromCache);
            ids.append(document.id);
        }
        return ids;
    }
};

} // namespace

TEST_F(ClientDocumentCacheTest, GetFromTheCacheAnswersWhatWasDeliveredLast)
{
    write(cachedOffer("o1"), {{"n", 1}});
    EXPECT_EQ(fromCache(cachedOffer("o1")).code, "unavailable"); // never delivered

    for (const CloudSource source : {CloudSource::Default, CloudSource::Server}) {
        const CloudDocumentSnapshot answer = read(cachedOffer("o1"), source);
        EXPECT_TRUE(answer.exists);
        EXPECT_FALSE(answer.fromCache);
    }
    const CloudDocumentSnapshot server = read(cachedOffer("o1"));
    const CloudDocumentSnapshot cached = valueOf(database->get(cachedOffer("o1"), CloudSource::Cache));
    EXPECT_TRUE(cached.fromCache);
    EXPECT_TRUE(cached.exists);
    EXPECT_EQ(cached.path, server.path);
    EXPECT_EQ(cached.id, "o1");
    EXPECT_EQ(cached.data, server.data);
    EXPECT_EQ(cached.createTime, server.createTime);
    EXPECT_EQ(cached.updateTime, server.updateTime);

    // The cache may be behind the database until the next delivery.
    write(cachedOffer("o1"), {{"n", 2}});
    EXPECT_EQ(cachedN(cachedOffer("o1")), "1");
    EXPECT_EQ(read(cachedOffer("o1"), CloudSource::Server).get("n").toInteger(), 2);
    EXPECT_EQ(cachedN(cachedOffer("o1")), "2");

    // A document read as missing is remembered as missing.
    EXPECT_FALSE(read(cachedOffer("none")).exists);
    EXPECT_EQ(cachedN(cachedOffer("none")), "missing");
    erase(cachedOffer("o1"));
    EXPECT_FALSE(read(cachedOffer("o1")).exists);
    EXPECT_EQ(cachedN(cachedOffer("o1")), "missing");

    // A cached read never reaches the database: its faults do not apply.
    backend->faults().failNext("companies", "unavailable");
    EXPECT_EQ(cachedN(cachedOffer("none")), "missing");
    EXPECT_FALSE(backend->faults().isEmpty());
    backend->faults().clear();
    EXPECT_EQ(fromCache("companies/c1/bad//path").code, "invalid-argument");
}

TEST_F(ClientDocumentCacheTest, QueryFromTheCacheRunsOverTheCachedDocumentsOfItsCollection)
{
    for (int i = 1; i <= 5; ++i)
        write(cachedOffer(qPrintable(QStringLiteral("o%1").arg(i))), {{"n", i}, {"open", i % 2 == 1}});
    EXPECT_TRUE(idsFromCache(CloudQuery(kCachedOffers)).isEmpty()); // nothing delivered yet

    // o1 to o4 delivered, by a query and a get; o5 never.
    const CloudQuerySnapshot server = valueOf(database->query(CloudQuery(kCachedOffers).where("n", "<=", 3)));
    EXPECT_FALSE(server.fromCache);
    EXPECT_EQ(server.size(), 3);
    read(cachedOffer("o4"));
    read(cachedOffer("none"));
    write("companies/c1/modular_tank/root/other/o9", {{"n", 9}, {"open", true}});
    read("companies/c1/modular_tank/root/other/o9");

    const CloudQuery offers(kCachedOffers);
    EXPECT_EQ(idsFromCache(offers), (QStringList{"o1", "o2", "o3", "o4"}));
    EXPECT_EQ(idsFromCache(offers.where("open", "==", true)), (QStringList{"o1", "o3"}));
    EXPECT_EQ(idsFromCache(offers.orderBy("n", true).limit(2)), (QStringList{"o4", "o3"}));
    EXPECT_EQ(idsFromCache(offers.orderBy("n").limitToLast(2)), (QStringList{"o3", "o4"}));
    EXPECT_EQ(idsFromCache(CloudQuery("companies/c1/elsewhere")), QStringList());
    EXPECT_EQ(outcomeOf(database->query(offers.limitToLast(1), CloudSource::Cache)).code, "invalid-argument");
}

// What a query's answer no longer holds, the cache learns from it: a document the whole
// collection's answer leaves out is missing; one that matched the query as cached and would stand
// within the answer was changed or deleted, so it is forgotten; others stay.
TEST_F(ClientDocumentCacheTest, QueryAnswersUpdateTheCachedDocumentsTheyNoLongerHold)
{
    const struct {
        const char *name;
        CloudQuery query;
        const char *change; // to o2, between the two reads: "delete", or a new "n"
        int n;
        const char *expected;
    } cases[] = {
        {"whole collection, deleted", CloudQuery(kCachedOffers), "delete", 0, "missing"},
        {"filter, deleted", CloudQuery(kCachedOffers).where("n", "<", 5), "delete", 0, "absent"},
        {"filter, no longer matching", CloudQuery(kCachedOffers).where("n", "<", 5), "n", 7, "absent"},
        {"filter the cached document never matched", CloudQuery(kCachedOffers).where("n", ">", 2), "n", 1, "2"},
        {"limit cut, deleted within", CloudQuery(kCachedOffers).orderBy("n").limit(2), "delete", 0, "absent"},
        {"limit cut, beyond the cut", CloudQuery(kCachedOffers).orderBy("n").limit(1), "n", 2, "2"},
        {"limit to last, deleted within", CloudQuery(kCachedOffers).orderBy("n").limitToLast(3), "delete", 0, "absent"},
        {"limit to last, before the cut", CloudQuery(kCachedOffers).orderBy("n").limitToLast(1), "n", 2, "2"},
    };
    for (const auto &c : cases) {
        for (const bool live : {false, true}) {
            const std::string name = std::string(c.name) + (live ? ", live" : ", one query");
            write(cachedOffer("o1"), {{"n", 1}});
            write(cachedOffer("o2"), {{"n", 2}});
            write(cachedOffer("o3"), {{"n", 3}});
            read(cachedOffer("o2"));
            read(cachedOffer("o3"));
            std::vector<CloudQuerySnapshot> seen;
            CloudListenerRegistration registration;
            if (live) {
                registration = database->listen(c.query, [&](const CloudQuerySnapshot &s) { seen.push_back(s); });
                processEvents();
            }
            // A cached o2 with n 2 the database no longer holds: the cache learns of the change
            // only from what the query tells.
            if (QLatin1String(c.change) == QLatin1String("delete"))
                erase(cachedOffer("o2"));
            else
                write(cachedOffer("o2"), {{"n", c.n}});
            if (!live)
                valueOf(database->query(c.query));
            EXPECT_EQ(cachedN(cachedOffer("o2")), c.expected) << name;
            EXPECT_EQ(cachedN(cachedOffer("o3")), "3") << name;
            registration.remove();
            erase(cachedOffer("o1"));
            erase(cachedOffer("o2"));
            erase(cachedOffer("o3"));
            // Forget everything of this case.
            signInAs("u3");
            EXPECT_EQ(fromCache(cachedOffer("o3")).code, "unavailable");
            signInAs("u1");
        }
    }
}

TEST_F(ClientDocumentCacheTest, ListenerSnapshotsFillTheCache)
{
    write(cachedOffer("o1"), {{"n", 1}});
    write(cachedOffer("o2"), {{"n", 2}});
    int snapshots = 0;
    CloudListenerRegistration document = database->listen(cachedOffer("o1"), [&](const CloudDocumentSnapshot &) { ++snapshots; });
    CloudListenerRegistration query =
        database->listen(CloudQuery(kCachedOffers).where("n", ">=", 2), [&](const CloudQuerySnapshot &) { ++snapshots; });
    EXPECT_EQ(cachedN(cachedOffer("o1")), "absent");
    processEvents();
    ASSERT_EQ(snapshots, 2);
    EXPECT_EQ(cachedN(cachedOffer("o1")), "1");
    EXPECT_EQ(cachedN(cachedOffer("o2")), "2");

    write(cachedOffer("o1"), {{"n", 11}});
    write(cachedOffer("o3"), {{"n", 3}});
    EXPECT_EQ(cachedN(cachedOffer("o1")), "11");
    EXPECT_EQ(cachedN(cachedOffer("o3")), "3");
    erase(cachedOffer("o1"));
    EXPECT_EQ(cachedN(cachedOffer("o1")), "missing");
    EXPECT_EQ(idsFromCache(CloudQuery(kCachedOffers)), (QStringList{"o2", "o3"}));
}

// One user never reads what was delivered to another, even a member of the same company who may
// read the same documents.
TEST_F(ClientDocumentCacheTest, TheCacheBelongsToTheCredentialsItWasFilledUnder)
{
    write(cachedOffer("o1"), {{"n", 1}});
    read(cachedOffer("o1"));
    read(cachedOffer("none"));
    int snapshots = 0;
    CloudListenerRegistration listener = database->listen(CloudQuery(kCachedOffers), [&](const CloudQuerySnapshot &) { ++snapshots; });
    processEvents();
    ASSERT_EQ(snapshots, 1);
    ASSERT_EQ(cachedN(cachedOffer("o1")), "1");

    signInAs("u3");
    EXPECT_EQ(cachedN(cachedOffer("o1")), "absent");
    EXPECT_EQ(cachedN(cachedOffer("none")), "absent");
    EXPECT_EQ(idsFromCache(CloudQuery(kCachedOffers)), QStringList());
    // u1's listener ends rather than filling u3's cache.
    write(cachedOffer("o2"), {{"n", 2}});
    EXPECT_EQ(snapshots, 1);
    EXPECT_EQ(cachedN(cachedOffer("o2")), "absent");

    read(cachedOffer("o2"));
    signInAs("u1");
    EXPECT_EQ(cachedN(cachedOffer("o2")), "absent");
    signInAs("");
    EXPECT_EQ(cachedN(cachedOffer("o2")), "absent");

    // An answer to a request made as u1 that arrives after u3 signed in is not kept.
    signInAs("u1");
    backend->faults().delayNext(kCachedOffers, 5s);
    auto reading = database->get(cachedOffer("o1"));
    processEvents();
    signInAs("u3");
    clock->advance(5s);
    EXPECT_TRUE(valueOf(std::move(reading)).exists);
    EXPECT_EQ(cachedN(cachedOffer("o1")), "absent");

    // Each client handle has a cache of its own.
    read(cachedOffer("o1"));
    std::shared_ptr<CloudDatabase> second = backend->connect([this] { return credentials; });
    EXPECT_EQ(outcomeOf(second->get(cachedOffer("o1"), CloudSource::Cache)).code, "unavailable");
}

TEST_F(ClientDocumentCacheTest, ServerSideHandlesKeepNoCache)
{
    write(cachedOffer("o1"), {{"n", 1}});
    EXPECT_TRUE(valueOf(admin->get(cachedOffer("o1"))).exists);
    valueOf(admin->query(CloudQuery(kCachedOffers)));
    EXPECT_EQ(outcomeOf(admin->get(cachedOffer("o1"), CloudSource::Cache)).code, "unavailable");
    EXPECT_EQ(outcomeOf(admin->query(CloudQuery(kCachedOffers), CloudSource::Cache)).code, "unavailable");
    EXPECT_FALSE(valueOf(admin->get(cachedOffer("o1"), CloudSource::Server)).fromCache);
}
