#include "core/app/cloud_server_side.h"
#include "platform/cloud/cloud_test_support.h"

#include <functional>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kOfferRulesPath = QStringLiteral("companies/c1/modular_tank/root/offers");
const char *const kOfferDenied = "permission-denied";

// Company c1 under the application's server side: the root user by address, a manager, two
// members with createQuotes, one with viewAllRecords, one with approveOrders, one with
// createOrders and one without any flag; c2 with a manager of its own. Offers of c1: "own" of
// quoter, "shared" of the manager shared with plain, quoter2 and orderMaker, "foreign" of the
// manager, and the revision offer "rev".
class OfferAccessRulesTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide(QStringLiteral("root@example.com")));
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        const auto member = [&seed](const char *uid, const char *company, CloudMap flags) {
            seed.set(QStringLiteral("global_users/") + QString::fromLatin1(uid), {{"companyId", company}, {"isActive", true}});
            flags.insert("name", uid);
            if (!flags.contains("email"))
                flags.insert("email", QString::fromLatin1(uid) + "@x.com");
            seed.set(QStringLiteral("companies/%1/users/%2").arg(QString::fromLatin1(company), QString::fromLatin1(uid)), flags);
        };
        member("rootMail", "c1", {{"email", " Root@Example.com"}});
        member("manager", "c1", {{"isManager", true}});
        member("quoter", "c1", {{"createQuotes", true}});
        member("quoter2", "c1", {{"createQuotes", true}});
        member("viewAll", "c1", {{"viewAllRecords", true}});
        member("approver", "c1", {{"approveOrders", true}});
        member("orderMaker", "c1", {{"createOrders", true}});
        member("plain", "c1", {});
        member("outsider", "c2", {{"isManager", true}});
        seed.set(offerPath("own"), offerFields("own", "quoter"))
            .set(offerPath("shared"), offerFields("shared", "manager", {"plain", "quoter2", "orderMaker"}))
            .set(offerPath("foreign"), offerFields("foreign", "manager"));
        CloudMap revision = offerFields("rev", "manager");
        revision.insert("isRevision", true);
        seed.set(offerPath("rev"), revision);
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    static QString offerPath(const QString &id) { return kOfferRulesPath + QLatin1Char('/') + id; }
    static CloudMap offerFields(const QString &id, const QString &creator, const QStringList &sharedWith = {})
    {
        CloudMap fields{{"id", id},
                        {"offerNumber", id},
                        {"customerTitle", "Işık Yapı"},
                        {"city", "Ankara"},
                        {"contactName", ""},
                        {"contactPhone", "+90 532 000 00 00"},
                        {"priceInclVat", 1200.0},
                        {"aFull", 2},
                        {"createdByUserId", creator}};
        if (!sharedWith.isEmpty()) {
            CloudArray ids;
            for (const QString &uid : sharedWith)
                ids.emplace_back(uid);
            fields.insert("visibleToUserIds", ids);
        }
        return fields;
    }

    template <typename T> QString codeAs(const char *uid, const std::function<QCoro::Task<T>()> &call)
    {
        signInAs(QString::fromLatin1(uid));
        return codeOf(call());
    }
    QString readAs(const char *uid, const QString &id)
    {
        return codeAs<CloudDocumentSnapshot>(uid, [&] { return database->get(offerPath(id)); });
    }
    QString listAs(const char *uid, const CloudQuery &query)
    {
        return codeAs<CloudQuerySnapshot>(uid, [&] { return database->query(query); });
    }
    QString writeAs(const char *uid, const QString &id, const CloudMap &fields)
    {
        return codeAs<void>(uid, [&] { return database->set(offerPath(id), fields); });
    }
    CloudMap stored(const QString &id) { return valueOf(admin->get(offerPath(id))).data; }
};

} // namespace

TEST_F(OfferAccessRulesTest, ReadsFollowTheSeeAllTestTheCreatorAndTheSharedList)
{
    const CloudQuery all(kOfferRulesPath);
    const struct {
        const char *uid;
        const char *own, *shared, *foreign, *listAll, *listOwned, *listShared, *listOthers;
    } rows[] = {
        {"rootMail", "", "", "", "", "", "", ""},
        {"manager", "", "", "", "", "", "", ""},
        {"viewAll", "", "", "", "", "", "", ""},
        {"approver", "", "", "", "", "", "", ""},
        {"quoter", "", kOfferDenied, kOfferDenied, kOfferDenied, "", "", kOfferDenied},
        {"quoter2", kOfferDenied, "", kOfferDenied, kOfferDenied, "", "", kOfferDenied},
        {"plain", kOfferDenied, "", kOfferDenied, kOfferDenied, "", "", kOfferDenied},
        {"outsider", kOfferDenied, kOfferDenied, kOfferDenied, kOfferDenied, kOfferDenied, kOfferDenied, kOfferDenied},
        {"", kOfferDenied, kOfferDenied, kOfferDenied, kOfferDenied, kOfferDenied, kOfferDenied, kOfferDenied},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.uid);
        const QString uid = QString::fromLatin1(row.uid);
        EXPECT_EQ(readAs(row.uid, "own"), row.own);
        EXPECT_EQ(readAs(row.uid, "shared"), row.shared);
        EXPECT_EQ(readAs(row.uid, "foreign"), row.foreign);
        EXPECT_EQ(listAs(row.uid, all), row.listAll);
        EXPECT_EQ(listAs(row.uid, all.where("createdByUserId", "==", uid).orderBy("offerNumber", true)), row.listOwned);
        EXPECT_EQ(listAs(row.uid, all.where("visibleToUserIds", "array-contains", uid)), row.listShared);
        EXPECT_EQ(listAs(row.uid, all.where("createdByUserId", "==", "manager")), row.listOthers);
    }
    // What a constrained query answers is only the caller's.
    signInAs("plain");
    const CloudQuerySnapshot shared = valueOf(database->query(all.where("visibleToUserIds", "array-contains", "plain")));
    ASSERT_EQ(shared.size(), 1);
    EXPECT_EQ(shared.documents.front().id, "shared");
    EXPECT_EQ(readAs("plain", "missing"), "") << "a missing offer tells nothing";
}

TEST_F(OfferAccessRulesTest, CreatesNameTheCallerAndNeedTheRightToQuote)
{
    const struct {
        const char *uid;
        const char *ordinary, *revision;
    } rows[] = {
        {"rootMail", "", ""},      {"manager", "", ""},           {"quoter", "", ""},
        {"viewAll", kOfferDenied, ""}, {"approver", kOfferDenied, kOfferDenied}, {"orderMaker", kOfferDenied, kOfferDenied},
        {"plain", kOfferDenied, kOfferDenied}, {"outsider", kOfferDenied, kOfferDenied}, {"", kOfferDenied, kOfferDenied},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.uid);
        const QString uid = QString::fromLatin1(row.uid);
        EXPECT_EQ(writeAs(row.uid, "new", offerFields("new", uid)), row.ordinary);
        CloudMap revision = offerFields("newRev", uid);
        revision.insert("isRevision", true);
        EXPECT_EQ(writeAs(row.uid, "newRev", revision), row.revision);
        // Never on someone else's name, nor on none.
        EXPECT_EQ(writeAs(row.uid, "ghost", offerFields("ghost", "quoter2")), kOfferDenied);
        CloudMap anonymous = offerFields("ghost", uid);
        anonymous.remove("createdByUserId");
        EXPECT_EQ(writeAs(row.uid, "ghost", anonymous), kOfferDenied);
        run(admin->remove(offerPath("new")));
        run(admin->remove(offerPath("newRev")));
    }
}

TEST_F(OfferAccessRulesTest, UpdatesDependOnWhatChanges)
{
    using Change = std::function<void(CloudMap &)>;
    const Change reprice = [](CloudMap &o) { o.insert("priceInclVat", 999.0); };
    const Change retitle = [](CloudMap &o) { o.insert("customerTitle", "Başka A.Ş."); };
    const Change fillName = [](CloudMap &o) { o.insert("contactName", "Ayşe"); };
    const Change stamp = [](CloudMap &o) { o.insert("archiveEmailSentAt", "2026-12-17T10:00:00.000"); };
    const Change share = [](CloudMap &o) { o.insert("visibleToUserIds", CloudArray{CloudValue("plain")}); };
    const struct {
        const char *what;
        const char *uid;
        const char *offer;
        Change change;
        const char *expected;
    } rows[] = {
        {"the creator reprices", "quoter", "own", reprice, ""},
        {"a quoting viewer reprices", "quoter2", "shared", reprice, ""},
        {"a viewer without createQuotes reprices", "plain", "shared", reprice, kOfferDenied},
        {"a quoting non-viewer reprices", "quoter", "foreign", reprice, kOfferDenied},
        {"see-all without createQuotes reprices", "viewAll", "foreign", reprice, kOfferDenied},
        {"see-all reprices a revision offer", "viewAll", "rev", reprice, ""},
        {"the creator renames the customer", "quoter", "own", retitle, kOfferDenied},
        {"a manager renames the customer", "manager", "own", retitle, ""},
        {"the root user changes the city", "rootMail", "foreign", [](CloudMap &o) { o.insert("city", "İzmir"); }, ""},
        {"an order creator fills an empty contact", "orderMaker", "shared", fillName, ""},
        {"an order creator overwrites a contact", "orderMaker", "shared", [](CloudMap &o) { o.insert("contactPhone", "0"); }, kOfferDenied},
        {"an order creator fills a contact and reprices", "orderMaker", "shared",
         [&](CloudMap &o) {
             fillName(o);
             reprice(o);
         },
         kOfferDenied},
        {"the quoting creator fills an empty contact", "quoter", "own", fillName, kOfferDenied},
        {"a viewer stamps the archive e-mail", "plain", "shared", stamp, ""},
        {"a viewer stamps and reprices", "plain", "shared",
         [&](CloudMap &o) {
             stamp(o);
             reprice(o);
         },
         kOfferDenied},
        {"a non-viewer stamps", "plain", "foreign", stamp, kOfferDenied},
        {"a viewer clears the stamp", "plain", "shared", [](CloudMap &o) { o.insert("archiveEmailSentAt", nullptr); }, kOfferDenied},
        {"the creator shares", "quoter", "own", share, ""},
        {"a shared quoter shares on", "quoter2", "shared", share, kOfferDenied},
        {"a manager shares another's offer", "manager", "foreign", share, ""},
        {"the creator hands the offer over", "quoter", "own", [](CloudMap &o) { o.insert("createdByUserId", "quoter2"); }, kOfferDenied},
        {"a manager hands an offer over", "manager", "foreign", [](CloudMap &o) { o.insert("createdByUserId", "quoter"); }, kOfferDenied},
        {"a manager changes the id", "manager", "foreign", [](CloudMap &o) { o.insert("id", "other"); }, kOfferDenied},
        {"another company's manager", "outsider", "foreign", reprice, kOfferDenied},
        {"nothing changes", "plain", "shared", [](CloudMap &) {}, ""},
    };
    for (const auto &row : rows) {
        const CloudMap before = stored(QString::fromLatin1(row.offer));
        CloudMap after = before;
        row.change(after);
        EXPECT_EQ(writeAs(row.uid, QString::fromLatin1(row.offer), after), row.expected) << row.what;
        run(admin->set(offerPath(QString::fromLatin1(row.offer)), before));
    }
    // The stamp through an update of that field alone, as the repository writes it.
    signInAs("plain");
    EXPECT_EQ(codeOf(database->update(offerPath("shared"), {{"archiveEmailSentAt", CloudValue("2026-12-17T10:00:00.000")}})), "");
}

TEST_F(OfferAccessRulesTest, DeletesAreForTheRootUserAndManagers)
{
    const std::pair<const char *, const char *> rows[] = {
        {"quoter", kOfferDenied}, {"viewAll", kOfferDenied}, {"plain", kOfferDenied}, {"outsider", kOfferDenied},
        {"", kOfferDenied},       {"manager", ""},          {"rootMail", ""},
    };
    for (const auto &[uid, expected] : rows) {
        run(admin->set(offerPath("own"), offerFields("own", "quoter")));
        EXPECT_EQ(codeAs<void>(uid, [&] { return database->remove(offerPath("own")); }), expected) << uid;
    }
}

// The one-time copy of the older layout: a plain member of the legacy company copies the older
// offers it reads anyway, and learns whether the target holds any, but nothing more.
TEST_F(OfferAccessRulesTest, TheLegacyCopyMayOnlyCopy)
{
    const QString legacyOffers = QStringLiteral("companies/company/modular_tank/root/offers");
    CloudWriteBatch seed;
    seed.set("global_users/legacy", {{"companyId", "company"}, {"isActive", true}})
        .set("companies/company/users/legacy", {{"name", "Legacy"}, {"email", "l@x.com"}})
        .set("offers/L1", {{"offerNo", "T-1"}, {"total", 5}});
    ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    signInAs("legacy");
    EXPECT_EQ(codeOf(database->query(CloudQuery(legacyOffers).limit(1))), "");
    EXPECT_EQ(codeOf(database->query(CloudQuery(legacyOffers).limit(2))), kOfferDenied);
    EXPECT_EQ(codeOf(database->set(legacyOffers + "/L1", {{"offerNo", "T-1"}, {"total", 6}})), kOfferDenied);
    EXPECT_EQ(codeOf(database->set(legacyOffers + "/L2", {{"offerNo", "T-1"}, {"total", 5}})), kOfferDenied);
    EXPECT_EQ(codeOf(database->set(legacyOffers + "/L1", {{"offerNo", "T-1"}, {"total", 5}})), "");
    EXPECT_EQ(codeOf(database->get(legacyOffers + "/L1")), kOfferDenied) << "a copy is an offer like any other";
    EXPECT_EQ(codeOf(database->query(CloudQuery("companies/c1/modular_tank/root/offers").limit(1))), kOfferDenied);

    // Once the older offers are gone, the copies the target holds are the legacy member's own
    // business no longer.
    ASSERT_EQ(codeOf(admin->remove("offers/L1")), QString());
    EXPECT_EQ(codeOf(database->query(CloudQuery(legacyOffers).limit(1))), kOfferDenied);
    ASSERT_EQ(codeOf(admin->remove(legacyOffers + "/L1")), QString());
    EXPECT_EQ(codeOf(database->query(CloudQuery(legacyOffers).limit(1))), "") << "an empty target shows nothing";
}
