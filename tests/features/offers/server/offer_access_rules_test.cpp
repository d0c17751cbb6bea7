/*
 * Checks the access rules of offers: who reads, creates, changes and deletes them, how far staff
 * discounts may go, and when an active order closes the pricing. Helpers sign in as a seeded
 * member, run one database call and return its error code, empty on success. The admin handle
 * seeds the documents and restores them between table rows. The last test ties the rules to the
 * application: it prices offers with the price page's own functions, encodes them as the
 * repository does and expects the rules to accept what the page accepts. Its page state must
 * therefore use the same volume tiers as the seeded settings.
 */
#include "core/app/cloud_server_side.h"
#include "core/services/firestore_legacy_migration_presence_function.h"
#include "features/calculator/services/tank_pricing.h"
#include "features/calculator/services/tank_pricing_example.h"
#include "features/offers/controllers/edit_offer_controller.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/offers/services/offer_price_adjustment_snapshot.h"
#include "features/offers/utils/price_adjustment_pricing.h"
#include "platform/cloud/cloud_test_support.h"
#include "support/offer_record_samples.h"

#include <cmath>
#include <functional>
#include <memory>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

const QString kOfferRulesPath = QStringLiteral("companies/c1/modular_tank/root/offers");
const QString kOfferRulesOrders = QStringLiteral("companies/c1/modular_tank/root/orders");
// Holds the tiers the discount rule looks up. One test removes this document to reach the
// defaults.
const QString kOfferRulesSettings = QStringLiteral("companies/c1/modular_tank/root/organization_settings/global");
const char *const kOfferDenied = "permission-denied";

// The stored tiers of c1 as the tier editor writes them: up to 20 m³ at most 15 % off, from
// 20 m³ on at most 10 %.
CloudValue offerRulesTier(const char *id, double minVolumeM3, double marginPercent, double maxDiscountPercent)
{
    // A tier stores just its lower bound and reaches up to that of the next. With t0 at 0 and t1
    // at 20, a tank of 9.33 m³ falls into t0 and one of 25 m³ into t1.
    return CloudMap{{"id", id}, {"minVolumeM3", minVolumeM3}, {"marginPercent", marginPercent}, {"maxDiscountPercent", maxDiscountPercent}};
}

// Company c1 under the application's server side: the root user by address, a manager, two
// members with createQuotes, one with viewAllRecords, one with approveOrders, one with
// createOrders and one without any flag; c2 with a manager of its own. Offers of c1: "own" of
// quoter, "shared" of the manager shared with plain, quoter2 and orderMaker, "foreign" of the
// manager, and the revision offer "rev". The organisation settings of c1 hold two volume tiers.
class OfferAccessRulesTest : public CloudDatabaseTest {
protected:
    // Everything goes into one batch that is committed last. If the commit fails, the assert ends
    // SetUp and the test body doesn't run.
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        reopen(cloudServerSide(QStringLiteral("root@example.com")));
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        // Writes the pair of documents that makes a member: the company under global_users and the
        // flags under the company. The two must name the same company, which is why both are
        // derived from one argument.
        const auto member = [&seed](const char *uid, const char *company, CloudMap flags) {
            seed.set(QStringLiteral("global_users/") + QString::fromLatin1(uid), {{"companyId", company}, {"isActive", true}});
            flags.insert("name", uid);
            if (!flags.contains("email"))
                flags.insert("email", QString::fromLatin1(uid) + "@x.com");
            seed.set(QStringLiteral("companies/%1/users/%2").arg(QString::fromLatin1(company), QString::fromLatin1(uid)), flags);
        };
        // The leading space and the capitals differ from the address given to reopen, yet the
        // tables expect root rights. The comparison thus has to ignore surrounding spaces and
        // case.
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
        // Created by the manager and shared with nobody, so viewAll reaches it through its flag
        // and not through a list.
        CloudMap revision = offerFields("rev", "manager");
        revision.insert("isRevision", true);
        seed.set(offerPath("rev"), revision);
        seed.set(kOfferRulesSettings, {{"settingsRevision", 3},
                                       {"volumePricingTiers", CloudArray{offerRulesTier("t0", 0, 30, 15), offerRulesTier("t1", 20, 20, 10)}}});
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    }

    static QString offerPath(const QString &id) { return kOfferRulesPath + QLatin1Char('/') + id; }
    // Several tests lean on these values: contactName is empty, so writing it counts as filling,
    // while contactPhone is set, so writing it counts as overwriting. There is no volume and no
    // discount; tests that need them add them.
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
        // An offer shared with nobody has no visibleToUserIds field at all, rather than an empty
        // array.
        if (!sharedWith.isEmpty()) {
            CloudArray ids;
            for (const QString &uid : sharedWith)
                ids.emplace_back(uid);
            fields.insert("visibleToUserIds", ids);
        }
        return fields;
    }

    // Takes a callable instead of a ready task, because an argument is evaluated before the body
    // runs: the call would otherwise start under the previous user. T has to be named by the
    // caller, as it can't be deduced from a lambda.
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
    // The admin copy serves as the starting point for a change and as the state to restore
    // afterwards.
    CloudMap stored(const QString &id) { return valueOf(admin->get(offerPath(id))).data; }
};

} // namespace

TEST_F(OfferAccessRulesTest, ReadsFollowTheSeeAllTestTheCreatorAndTheSharedList)
{
    // Stays unfiltered, since it is const and where returns a further query.
    const CloudQuery all(kOfferRulesPath);
    // The flags viewAllRecords and approveOrders open single offers and the bare listing alike.
    // Other members of c1 may list by their own uid, as creator or in the shared list, even where
    // nothing matches: quoter2 has created no offer and its listOwned still succeeds. The member
    // of c2 is refused throughout, manager or not.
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
        // Filters by a fixed creator who is somebody else for the rows other than the manager's.
        // It shows that the form of the filter isn't enough; the uid in it has to be the caller's.
        EXPECT_EQ(listAs(row.uid, all.where("createdByUserId", "==", "manager")), row.listOthers);
    }
    // What a constrained query answers is only the caller's.
    signInAs("plain");
    const CloudQuerySnapshot shared = valueOf(database->query(all.where("visibleToUserIds", "array-contains", "plain")));
    // Fatal on purpose: front() on an empty result would be undefined behaviour.
    ASSERT_EQ(shared.size(), 1);
    EXPECT_EQ(shared.documents.front().id, "shared");
    // Reading an id that holds no offer succeeds instead of being denied, even for a member
    // without flags.
    EXPECT_EQ(readAs("plain", "missing"), "") << "a missing offer tells nothing";
}

TEST_F(OfferAccessRulesTest, CreatesNameTheCallerAndNeedTheRightToQuote)
{
    // The two columns part for viewAll alone: seeing everything allows making revision offers but
    // no ordinary ones. The approver sees everything too and may make neither.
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
        // Names the caller as creator, so this refusal or success depends on the caller's flags
        // and not on the name.
        EXPECT_EQ(writeAs(row.uid, "new", offerFields("new", uid)), row.ordinary);
        CloudMap revision = offerFields("newRev", uid);
        revision.insert("isRevision", true);
        // Uses an id of its own, because "new" may already be stored by the write above and would
        // turn this into an update.
        EXPECT_EQ(writeAs(row.uid, "newRev", revision), row.revision);
        // Never on someone else's name, nor on none.
        EXPECT_EQ(writeAs(row.uid, "ghost", offerFields("ghost", "quoter2")), kOfferDenied);
        // Built from the caller's own valid offer, so the absent creator is the difference that
        // counts.
        CloudMap anonymous = offerFields("ghost", uid);
        anonymous.remove("createdByUserId");
        EXPECT_EQ(writeAs(row.uid, "ghost", anonymous), kOfferDenied);
        // Makes the next row's writes creates again. The id "ghost" needs no removal, as no write
        // to it is expected to pass. quoter2 has no row of its own, so "ghost" names somebody else
        // in all of them.
        run(admin->remove(offerPath("new")));
        run(admin->remove(offerPath("newRev")));
    }
}

TEST_F(OfferAccessRulesTest, UpdatesDependOnWhatChanges)
{
    using Change = std::function<void(CloudMap &)>;
    const Change reprice = [](CloudMap &o) { o.insert("priceInclVat", 999.0); };
    const Change retitle = [](CloudMap &o) { o.insert("customerTitle", "Başka A.Ş."); };
    // Starts from the empty contactName of the seed; on an offer that already has a name the same
    // change would be an overwrite.
    const Change fillName = [](CloudMap &o) { o.insert("contactName", "Ayşe"); };
    const Change stamp = [](CloudMap &o) { o.insert("archiveEmailSentAt", "2026-12-17T10:00:00.000"); };
    // Replaces the whole list. On "shared" it would also drop quoter2 and orderMaker, not just add
    // a reader.
    const Change share = [](CloudMap &o) { o.insert("visibleToUserIds", CloudArray{CloudValue("plain")}); };
    // A write is judged by the sum of what it changes: fields that a member may change alone are
    // refused together with one that member may not touch. The creator and the id are fixed even
    // for managers. Being able to view an offer is needed as well, so a quoting member fails on
    // "foreign". A write that changes nothing passes for a plain viewer.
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
             // Filling the name is allowed to this member by itself, so the new price causes the
             // refusal.
             fillName(o);
             reprice(o);
         },
         kOfferDenied},
        {"the quoting creator fills an empty contact", "quoter", "own", fillName, kOfferDenied},
        {"a viewer stamps the archive e-mail", "plain", "shared", stamp, ""},
        {"a viewer stamps and reprices", "plain", "shared",
         [&](CloudMap &o) {
             // The stamp alone passes for a viewer in the row before; adding the price must not
             // slip through with it.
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
        // Rows are independent because the state is read before the change and written back after
        // it, whether or not the write passed. Without that, a filled contact or a stamp would
        // alter what later rows test.
        const CloudMap before = stored(QString::fromLatin1(row.offer));
        CloudMap after = before;
        row.change(after);
        EXPECT_EQ(writeAs(row.uid, QString::fromLatin1(row.offer), after), row.expected) << row.what;
        run(admin->set(offerPath(QString::fromLatin1(row.offer)), before));
    }
    // The stamp through an update of that field alone, as the repository writes it.
    signInAs("plain");
    // Sends one field instead of the complete document. The loop has restored "shared", so the
    // stamp is again absent when this runs.
    EXPECT_EQ(codeOf(database->update(offerPath("shared"), {{"archiveEmailSentAt", CloudValue("2026-12-17T10:00:00.000")}})), "");
}

TEST_F(OfferAccessRulesTest, DeletesAreForTheRootUserAndManagers)
{
    const std::pair<const char *, const char *> rows[] = {
        {"quoter", kOfferDenied}, {"viewAll", kOfferDenied}, {"plain", kOfferDenied}, {"outsider", kOfferDenied},
        {"", kOfferDenied},       {"manager", ""},          {"rootMail", ""},
    };
    for (const auto &[uid, expected] : rows) {
        // Stores the offer anew for each attempt: the manager's delete succeeds, and the root user
        // after it must again have something to delete.
        run(admin->set(offerPath("own"), offerFields("own", "quoter")));
        EXPECT_EQ(codeAs<void>(uid, [&] { return database->remove(offerPath("own")); }), expected) << uid;
    }
}

// The one-time copy of the older layout: a quoting member of the legacy company copies the older
// offers it reads anyway, and learns whether the target holds any from a function that answers
// the flag alone: a listing would hand out an offer of the target that the member may not see.
TEST_F(OfferAccessRulesTest, TheLegacyCopyMayOnlyCopy)
{
    namespace Presence = FirestoreLegacyMigrationPresenceFunction;
    const QString legacyOffers = QStringLiteral("companies/company/modular_tank/root/offers");
    CloudWriteBatch seed;
    // The member legacy has createQuotes, so its refusals below don't come from the lack of that
    // right. The offer "hidden" belongs to boss and isn't shared. offers/L1 is the older record to
    // be copied.
    seed.set("global_users/legacy", {{"companyId", "company"}, {"isActive", true}})
        .set("companies/company/users/legacy", {{"name", "Legacy"}, {"email", "l@x.com"}, {"createQuotes", true}})
        .set("global_users/boss", {{"companyId", "company"}, {"isActive", true}})
        .set("companies/company/users/boss", {{"name", "Boss"}, {"email", "b@x.com"}, {"isManager", true}})
        .set(legacyOffers + "/hidden", offerFields("hidden", "boss"))
        .set("offers/L1", {{"offerNo", "T-1"}, {"total", 5}});
    ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    signInAs("legacy");
    EXPECT_EQ(codeOf(database->get(legacyOffers + "/hidden")), kOfferDenied);
    // A small limit must not make the listing acceptable, not even when it asks for a single
    // document.
    for (const int limit : {1, 2})
        EXPECT_EQ(codeOf(database->query(CloudQuery(legacyOffers).limit(limit))), kOfferDenied) << limit;
    const auto targetHoldsOffers = [this, &legacyOffers] {
        const CloudMap answer = valueOf(database->call(Presence::kName, CloudMap{{Presence::kCollectionPathKey, legacyOffers}}));
        // An answer with further entries could tell about offers the member may not see, so the
        // count is checked along with the flag.
        EXPECT_EQ(answer.size(), 1) << "nothing but the flag";
        return answer.value(Presence::kHasDocumentsKey);
    };
    // At this point "hidden" is the one offer in the target: the member can't read it, yet the
    // flag has to report it.
    EXPECT_EQ(targetHoldsOffers(), CloudValue(true));

    // Same id as the older record but a total of 6 instead of 5, so it isn't a copy.
    EXPECT_EQ(codeOf(database->set(legacyOffers + "/L1", {{"offerNo", "T-1"}, {"total", 6}})), kOfferDenied);
    // Same contents, but there is no older record L2 for it to be a copy of.
    EXPECT_EQ(codeOf(database->set(legacyOffers + "/L2", {{"offerNo", "T-1"}, {"total", 5}})), kOfferDenied);
    // Passes because both the id and the fields match offers/L1. Neither names a creator, so the
    // demand that an ordinary create names its caller can't apply here.
    EXPECT_EQ(codeOf(database->set(legacyOffers + "/L1", {{"offerNo", "T-1"}, {"total", 5}})), "");
    // The copy has no createdByUserId and no shared list, so the member who wrote it has no claim
    // to read it.
    EXPECT_EQ(codeOf(database->get(legacyOffers + "/L1")), kOfferDenied) << "a copy is an offer like any other";
    EXPECT_EQ(codeOf(database->query(CloudQuery("companies/c1/modular_tank/root/offers").limit(1))), kOfferDenied);

    // Once the target is empty the flag says so.
    CloudWriteBatch emptying;
    // Removes both the copy and "hidden"; either of them left behind would keep the flag true.
    emptying.remove(legacyOffers + "/L1").remove(legacyOffers + "/hidden");
    ASSERT_EQ(codeOf(admin->commit(emptying)), QString());
    EXPECT_EQ(targetHoldsOffers(), CloudValue(false));
    EXPECT_EQ(codeOf(database->query(CloudQuery(legacyOffers).limit(1))), kOfferDenied) << "the flag, never a listing";
}

// Staff (neither root nor manager) store no discount beyond the maximum of the offer's volume
// tier in the company's stored settings: a percentage up to it, an amount up to that share of
// the unit price before the discount. A discount the offer already held may stay.
TEST_F(OfferAccessRulesTest, StaffDiscountsStayWithinTheTierOfTheOffersVolume)
{
    using Change = std::function<void(CloudMap &)>;
    const auto percent = [](double volume, CloudValue value) -> Change {
        // Captures by value, since the stored Change runs long after these parameters are gone.
        // The value is a CloudValue so that a row can also store the text "15" in place of a
        // number.
        return [volume, value](CloudMap &o) {
            o.insert("volume", volume);
            o.insert("discountPercent", value);
        };
    };
    // An amount per tank on a total price over the quantity.
    const auto amount = [](double value, double priceInclVat, int quantity) -> Change {
        // The price is the total after the discount, while the amount counts per tank. For 180 on
        // 2040 and two tanks, the unit price is 1020, 1200 before the discount, and 180 is exactly
        // 15 % of it. On 1200 for two the unit price is 600, 780 before, and 180 is about 23 %.
        // For 200 on 1000 and one tank the share is about 16.7 %.
        return [value, priceInclVat, quantity](CloudMap &o) {
            o.insert("volume", 9.33);
            o.insert("discountAmountInclVat", value);
            o.insert("priceInclVat", priceInclVat);
            o.insert("quantity", quantity);
        };
    };
    // Seeded through admin, because a quoting member could not store 40 % itself under the 15 % of
    // tier t0.
    CloudMap granted = offerFields("granted", "quoter");
    granted.insert("volume", 9.33);
    granted.insert("discountPercent", 40.0);
    // An amount of 500 on a price of 1000 is a third of the 1500 before it, well past 15 %. The
    // currency is stored because an amount means something only together with it.
    CloudMap grantedAmount = offerFields("grantedAmount", "quoter");
    grantedAmount.insert("volume", 9.33);
    grantedAmount.insert("currency", "USD");
    grantedAmount.insert("priceInclVat", 1000.0);
    grantedAmount.insert("discountAmountInclVat", 500.0);
    // Written before the volume was stored with offers: it could not be judged.
    CloudMap unjudged = offerFields("unjudged", "quoter");
    unjudged.insert("discountPercent", 40.0);
    CloudWriteBatch seed;
    seed.set(offerPath("granted"), granted).set(offerPath("grantedAmount"), grantedAmount).set(offerPath("unjudged"), unjudged);
    ASSERT_EQ(codeOf(admin->commit(seed)), QString());

    // The limit is inclusive: 15 passes and 15.5 doesn't. The volume counts rounded to two
    // decimals: 19.996 becomes 20.00 and gets the 10 % of t1, so 12 is refused, while 19.994
    // becomes 19.99 and stays under the 15 % of t0. A held discount is a ceiling of its own: from
    // 40 a member may go to 30, though that is still beyond the tier, but not to 41. Keeping 500
    // in a new currency counts as a new amount.
    const struct {
        const char *what;
        const char *uid;
        const char *offer;
        Change change;
        const char *expected;
    } rows[] = {
        {"staff stores 95 %", "quoter", "own", percent(9.33, 95.0), kOfferDenied},
        {"staff stores the tier's 15 %", "quoter", "own", percent(9.33, 15.0), ""},
        {"staff goes past the tier's 15 %", "quoter", "own", percent(9.33, 15.5), kOfferDenied},
        {"a tank of 25 m³ allows 10 %", "quoter", "own", percent(25, 10.0), ""},
        {"a tank of 25 m³ allows no 12 %", "quoter", "own", percent(25, 12.0), kOfferDenied},
        {"a volume that rounds into the next tier", "quoter", "own", percent(19.996, 12.0), kOfferDenied},
        {"a volume that rounds below it", "quoter", "own", percent(19.994, 12.0), ""},
        {"an amount of 15 % of the price before it", "quoter", "own", amount(180, 1020, 1), ""},
        {"an amount beyond", "quoter", "own", amount(200, 1000, 1), kOfferDenied},
        {"an amount per tank of two", "quoter", "own", amount(180, 2040, 2), ""},
        {"the same amount on a price for two", "quoter", "own", amount(180, 1200, 2), kOfferDenied},
        {"a discount without a volume", "quoter", "own", [](CloudMap &o) { o.insert("discountPercent", 5.0); }, kOfferDenied},
        {"a discount that is no number", "quoter", "own", percent(9.33, CloudValue("15")), kOfferDenied},
        {"a quoting viewer of a manager's offer", "quoter2", "shared", percent(9.33, 40.0), kOfferDenied},
        {"see-all prices a revision offer beyond the tier", "viewAll", "rev", percent(9.33, 30.0), kOfferDenied},
        {"see-all prices a revision offer within it", "viewAll", "rev", percent(9.33, 15.0), ""},
        {"a manager stores 95 %", "manager", "own", percent(9.33, 95.0), ""},
        {"the root user stores 95 %", "rootMail", "foreign", percent(9.33, 95.0), ""},
        {"staff reprices keeping a granted 40 %", "quoter", "granted", [](CloudMap &o) { o.insert("priceInclVat", 900.0); }, ""},
        {"staff lowers a granted 40 %", "quoter", "granted", [](CloudMap &o) { o.insert("discountPercent", 30.0); }, ""},
        {"staff raises a granted 40 %", "quoter", "granted", [](CloudMap &o) { o.insert("discountPercent", 41.0); }, kOfferDenied},
        {"staff reprices keeping a granted amount", "quoter", "grantedAmount", [](CloudMap &o) { o.insert("priceInclVat", 900.0); }, ""},
        {"the granted amount in another currency", "quoter", "grantedAmount", [](CloudMap &o) { o.insert("currency", "EUR"); }, kOfferDenied},
        {"staff changes the notes of an offer it could not price so", "quoter", "unjudged",
         [](CloudMap &o) { o.insert("specialNotes", "Teslim: Mart"); }, ""},
    };
    for (const auto &row : rows) {
        // The baseline decides the outcome here, because the discount already stored is compared
        // with the new one. A row that lowers 40 to 30 would lower the ceiling for the next if it
        // weren't undone.
        const CloudMap before = stored(QString::fromLatin1(row.offer));
        CloudMap after = before;
        row.change(after);
        EXPECT_EQ(writeAs(row.uid, QString::fromLatin1(row.offer), after), row.expected) << row.what;
        run(admin->set(offerPath(QString::fromLatin1(row.offer)), before));
    }

    // New offers are judged as a whole.
    const auto created = [this](const char *uid, double discountPercent) {
        CloudMap offer = offerFields("new", QString::fromLatin1(uid));
        offer.insert("volume", 9.33);
        offer.insert("discountPercent", discountPercent);
        const QString code = writeAs(uid, "new", offer);
        // Frees the id before returning, so the following call creates again and finds no earlier
        // discount it could lean on.
        run(admin->remove(offerPath("new")));
        return code;
    };
    EXPECT_EQ(created("quoter", 95), kOfferDenied);
    EXPECT_EQ(created("quoter", 15), "");
    EXPECT_EQ(created("manager", 95), "");

    // Without stored settings the defaults hold: at most 20 %.
    ASSERT_EQ(codeOf(admin->remove(kOfferRulesSettings)), QString());
    // With the stored tiers in place 20 % would be past the 15 % of t0 for this volume; that it
    // passes now shows the rule reads the settings afresh.
    EXPECT_EQ(created("quoter", 20), "");
    EXPECT_EQ(created("quoter", 21), kOfferDenied);
}

// Once an order made from an offer is active (not cancelled), only the root user and managers
// change its pricing; the other writes the rules allow stay open.
TEST_F(OfferAccessRulesTest, PricingWaitsForTheOffersActiveOrders)
{
    // Kept as a plain lambda because it serves as a Change in the table and is also called
    // directly on the revision offer below.
    const auto reprice = [](CloudMap &o) { o.insert("priceInclVat", 999.0); };
    // An order counts through either link, sourceOfferId or activeSourceOfferId. Cancelled is the
    // state that frees the pricing; an older status and an absent one both count as active.
    const struct {
        const char *what;
        CloudMap order;
        const char *staffReprices;
    } orders[] = {
        {"an approved order", {{"sourceOfferId", "shared"}, {"status", "approved"}}, kOfferDenied},
        {"a pending order", {{"sourceOfferId", "shared"}, {"status", "pendingApproval"}}, kOfferDenied},
        {"an order of an older status", {{"sourceOfferId", "shared"}, {"status", "inProduction"}}, kOfferDenied},
        {"an order without a status", {{"sourceOfferId", "shared"}}, kOfferDenied},
        {"an order whose active source it is", {{"sourceOfferId", "older"}, {"activeSourceOfferId", "shared"}, {"status", "approved"}},
         kOfferDenied},
        {"a cancelled order", {{"sourceOfferId", "shared"}, {"status", "cancelled"}}, ""},
        {"another offer's order", {{"sourceOfferId", "foreign"}, {"status", "approved"}}, ""},
    };
    using Change = std::function<void(CloudMap &)>;
    const struct {
        const char *what;
        const char *uid;
        Change change;
        // Marks the writes whose outcome depends on the order. The repricing by the manager and
        // the root user is false here, although it changes the price, because it passes in any
        // state of the order.
        bool isPricing;
    } writes[] = {
        {"a quoting viewer reprices", "quoter2", reprice, true},
        {"a quoting viewer changes the payment type", "quoter2", [](CloudMap &o) { o.insert("paymentType", "Havale"); }, true},
        {"a quoting viewer leaves shipping out", "quoter2", [](CloudMap &o) { o.insert("isShippingExcluded", true); }, true},
        {"a manager reprices", "manager", reprice, false},
        {"the root user reprices", "rootMail", reprice, false},
        {"an order creator fills an empty contact", "orderMaker", [](CloudMap &o) { o.insert("contactName", "Ayşe"); }, false},
        {"a viewer stamps the archive e-mail", "plain", [](CloudMap &o) { o.insert("archiveEmailSentAt", "2026-12-17T10:00:00.000"); },
         false},
        {"a quoting viewer writes notes", "quoter2", [](CloudMap &o) { o.insert("specialNotes", "Teslim: Mart"); }, false},
    };
    for (const auto &order : orders) {
        // Overwrites the same order o1, so a single order exists at a time and the previous one
        // can't influence the result.
        ASSERT_EQ(codeOf(admin->set(kOfferRulesOrders + "/o1", order.order)), QString());
        for (const auto &write : writes) {
            // Seven orders and eight writes give 56 checks on the same offer, so it is read and
            // restored around each of them.
            const CloudMap before = stored("shared");
            CloudMap after = before;
            write.change(after);
            EXPECT_EQ(writeAs(write.uid, "shared", after), write.isPricing ? order.staffReprices : "") << order.what << ": " << write.what;
            run(admin->set(offerPath("shared"), before));
        }
    }
    // An order made from a revision offer closes it to see-all members as well.
    ASSERT_EQ(codeOf(admin->set(kOfferRulesOrders + "/o1", {{"activeSourceOfferId", "rev"}, {"status", "approved"}})), QString());
    CloudMap revision = stored("rev");
    reprice(revision);
    // The same member may reprice "rev" while no order exists, so the order is what turns this
    // into a refusal.
    EXPECT_EQ(writeAs("viewAll", "rev", revision), kOfferDenied);
    // Nor can an offer be made anew under the id of one whose order is active.
    ASSERT_EQ(codeOf(admin->set(kOfferRulesOrders + "/o1", {{"sourceOfferId", "new"}, {"status", "approved"}})), QString());
    EXPECT_EQ(writeAs("quoter", "new", offerFields("new", "quoter")), kOfferDenied);
    // Comes after the refused attempt on purpose: once this succeeds "new" exists, and a write to
    // it would no longer be a create.
    EXPECT_EQ(writeAs("manager", "new", offerFields("new", "manager")), "");
}

namespace {

// The price page of the application over c1's tiers: the example tank of 9.33 m³ (tier t0, at
// most 15 % off) shown in USD at 46, shipping left out, payment -5 %.
PriceAdjustmentPricingState offerRulesPageState(TankPriceAdjustments::Fields adjustments, bool isManager = false)
{
    // Sets payment and shipping whatever the caller passed, so the pages in the test differ in
    // their price adjustment alone. The edit state built from such a page has to repeat both
    // values.
    adjustments.paymentTypeAdjustmentPercent = -5;
    adjustments.isShippingExcluded = true;
    PriceAdjustmentPricingState state;
    state.pricing = examplePricingInput(adjustments, isManager);
    // Must equal the tiers t0 and t1 in the seeded settings. The page reads its limit from here
    // and the rule from the stored document; different numbers would make the two disagree for a
    // reason that has nothing to do with the code under test.
    state.pricing.settings.volumePricingTiers = {VolumePricingTier(QStringLiteral("t0"), 0, 30, 15),
                                                 VolumePricingTier(QStringLiteral("t1"), 20, 20, 10)};
    state.bill = std::make_shared<const TankPricingBill>(examplePricingBill());
    state.numberLanguage = QStringLiteral("en");
    return state;
}

// What the offer's capture reads from the configurator once the page applied its values.
OfferPriceAdjustmentSnapshot::Inputs offerRulesCaptureInputs(const PriceAdjustmentPricingState &state)
{
    const TankPricingInput &pricing = state.pricing;
    const TankPriceAdjustments &adjustments = pricing.adjustments;
    OfferPriceAdjustmentSnapshot::Inputs inputs;
    inputs.displayCurrency = pricing.settings.displayCurrency;
    inputs.displayUsdRate = pricing.settings.displayUsdRate();
    inputs.displayEurRate = pricing.settings.displayEurRate();
    inputs.kdvRate = pricing.settings.kdvRate;
    inputs.manualPriceInclVat = adjustments.manualPriceInclVat();
    inputs.discountPercent = adjustments.discountPercent();
    inputs.discountAmountInclVat = adjustments.discountAmountInclVat();
    inputs.additionalMarginPercent = adjustments.additionalMarginPercent();
    inputs.additionalAmountInclVat = adjustments.additionalAmountInclVat();
    inputs.isShippingExcluded = adjustments.isShippingExcluded();
    inputs.isAssemblyExcluded = adjustments.isAssemblyExcluded();
    inputs.paymentTypeAdjustmentPercent = adjustments.paymentTypeAdjustmentPercent();
    const double volume = state.bill->volumeM3;
    // The list price is the cost raised by the margin of the tier for this volume. The 30 % of t0
    // makes the factor 1.3, so a cost of 1000 gives 1300.
    inputs.listPriceTl = state.bill->totalCostTl * (TankPricing::volumePricingPolicy(pricing, volume).marginPercent / 100 + 1);
    // Filled in even though the page leaves shipping out; the exclusion travels separately as
    // isShippingExcluded.
    inputs.shippingCostTl = TankPricing::shippingCostTl(pricing);
    inputs.assemblyCostTl = TankPricing::assemblyCostTl(pricing, volume);
    return inputs;
}

// The texts the page's fields hold for the values, as a user types them.
PriceAdjustmentPricingState offerRulesTyped(PriceAdjustmentPricingState state)
{
    // Refers into the function's own copy of the state. The lines below write just the text and
    // entry fields, so the adjustments stay as they were read.
    const TankPriceAdjustments &adjustments = state.pricing.adjustments;
    // Zero means that nothing was typed and leaves the text untouched. Two decimals match the
    // cents to which the test rounds its amounts, so the text holds the same value as the
    // adjustment. QString::number writes a decimal point whatever the system locale.
    if (adjustments.discountAmountInclVat() > 0)
        state.discountAmountText = QString::number(adjustments.discountAmountInclVat(), 'f', 2);
    // A manual price has to be set twice, as the text and as the parsed entry. A discount percent
    // has no text here.
    if (adjustments.manualPriceInclVat() > 0) {
        state.manualPriceText = QString::number(adjustments.manualPriceInclVat(), 'f', 2);
        state.manualPriceEntry = adjustments.manualPriceInclVat();
    }
    return state;
}

} // namespace

// What the application's own price page lets staff save, priced by the application's functions,
// passes the rules, however close to the limit; a little more does not.
TEST_F(OfferAccessRulesTest, WhatThePricePageLetsStaffSavePasses)
{
    using Adjust = TankPriceAdjustments::Fields;
    const PriceAdjustmentPricingState untouched = offerRulesPageState({});
    const double maxPercent =
        PriceAdjustmentPricing::discountCardLimits(untouched, PriceAdjustmentPricing::buildViewData(untouched)).maxPercent;
    // Stops the test if another limit than the tier's were the tighter one, because the pages
    // below would then not reach the edge of the rule.
    ASSERT_EQ(maxPercent, 15) << "the tier binds";
    // Typed to the cent: the largest amount and the lowest manual price the fields accept.
    const double amountCap = std::floor(PriceAdjustmentPricing::discountAmountCap(untouched) * 100) / 100;
    // Rounds up where the amount above rounds down, so both stay on the permitted side. A bound of
    // 123.451 becomes 123.46, and a cap of 123.456 becomes 123.45; the other direction would be a
    // cent beyond the limit.
    const double lowestManual = std::ceil(PriceAdjustmentPricing::manualPriceLowerBound(untouched) * 100) / 100;

    Offer::Fields fields = sampleOffer(QStringLiteral("priced")).fields();
    fields.currency = QStringLiteral("USD");
    // The same rate as that of the page state, so amounts in the display currency and in the
    // offer's currency agree.
    fields.exchangeRate = 46;
    fields.createdByUserId = QStringLiteral("quoter");
    // More than one tank, so that the total price and the price per tank differ and the rule's
    // division by the quantity matters.
    fields.quantity = 2;
    fields.aFull = 2;
    fields.bFull = 2;
    fields.hFull = 2;
    // Taken from the bill the page uses, which puts the page's limit and the rule's limit in the
    // same tier.
    fields.volume = examplePricingBill().volumeM3;
    const Offer base(std::move(fields));
    // Encoded once and stored again before each update below, as the state that the update is
    // compared with.
    const CloudMap baseDocument = FirestoreOfferRepositoryMapping::encodeOffer(base);

    const struct {
        const char *what;
        Adjust adjustments;
    } pages[] = {
        {"the largest discount percent", {.discountPercent = maxPercent}},
        {"the largest discount amount", {.discountAmountInclVat = amountCap}},
        {"the lowest manual price", {.manualPriceInclVat = lowestManual}},
    };
    for (const auto &page : pages) {
        const PriceAdjustmentPricingState state = offerRulesTyped(offerRulesPageState(page.adjustments));
        // Without this the test could pass for a value the page itself would reject, and would
        // then say nothing about what staff can save.
        ASSERT_TRUE(PriceAdjustmentPricing::isDiscountAmountValid(state) && PriceAdjustmentPricing::isManualPriceValid(state))
            << page.what << ": the page saves it";
        const PriceAdjustmentPreview preview = PriceAdjustmentPricing::calculatePreview(state);

        // Saved from the edit-pricing page, in the display currency.
        EditOfferController::PricingState edit;
        // These values must match the page the preview was computed from: the same adjustments,
        // payment -5 % and shipping left out. Otherwise the stored discount and the stored price
        // would belong to different calculations.
        edit.adjustments = offerRulesCaptureInputs(state);
        edit.paymentType = QStringLiteral("Peşin");
        edit.paymentTypeAdjustmentPercent = -5;
        edit.isShippingExcluded = true;
        edit.editorId = QStringLiteral("quoter");
        edit.editedAt = QDateTime(QDate(2026, 12, 17), QTime(9, 0));
        const Offer edited = EditOfferController::buildUpdatedOffer(base, edit, std::nullopt, preview.exclVat, preview.inclVat);
        const CloudMap editedDocument = FirestoreOfferRepositoryMapping::encodeOffer(edited);
        // Resets the offer, which also clears what the previous page stored; its discount could
        // otherwise count as one already held.
        run(admin->set(offerPath("priced"), baseDocument));
        EXPECT_EQ(writeAs("quoter", "priced", editedDocument), "") << page.what << ", edited";

        // Made on the create page in TL for three tanks: the discount converted from the display
        // currency, the price the page's TL price with VAT over the quantity.
        const OfferPriceAdjustmentSnapshot::Capture discount =
            OfferPriceAdjustmentSnapshot::captureDiscount(edit.adjustments, QStringLiteral("TL"));
        CloudMap createdDocument = baseDocument;
        createdDocument.insert("currency", "TL");
        // The base was in USD at 46. In TL the rate has no place in the document.
        createdDocument.remove("exchangeRate");
        createdDocument.insert("quantity", 3);
        // The preview's final price is for one tank, so the total is three times that: 100 TL per
        // tank gives 300, and 360 with a VAT factor of 1.2.
        createdDocument.insert("priceExclVat", preview.finalPriceTl * 3);
        createdDocument.insert("priceInclVat", OfferPriceAdjustmentSnapshot::vatFactor(edit.adjustments) * preview.finalPriceTl * 3);
        // Clears both forms of discount first and then writes just the one that is above zero, so
        // nothing of the base can remain next to the converted discount.
        createdDocument.remove("discountPercent");
        createdDocument.remove("discountAmountInclVat");
        if (discount.percent > 0)
            createdDocument.insert("discountPercent", discount.percent);
        if (discount.amountInclVat > 0)
            createdDocument.insert("discountAmountInclVat", discount.amountInclVat);
        // Takes the edited offer away, so this write is judged as a create, with no earlier
        // discount to fall back on.
        run(admin->remove(offerPath("priced")));
        EXPECT_EQ(writeAs("quoter", "priced", createdDocument), "") << page.what << ", created";

        // A little more than the page allows.
        CloudMap more = editedDocument;
        // The percent page goes from 15 to 15.01. An amount grows by a hundredth while the price
        // stays: 180 on 1020 is 15 %, and 181.80 on it is about 15.13 %. The manual price page
        // sets no discount itself, so this step relies on the edited offer carrying the price
        // difference as a percentage or an amount.
        if (edited.discountPercent() > 0)
            more.insert("discountPercent", edited.discountPercent() + 0.01);
        else
            more.insert("discountAmountInclVat", edited.discountAmountInclVat() * 1.01);
        // Puts the USD offer for two tanks back in place of the created one in TL for three, so
        // the increase is judged against the same base as the accepted edit.
        run(admin->set(offerPath("priced"), baseDocument));
        EXPECT_EQ(writeAs("quoter", "priced", more), kOfferDenied) << page.what << ", a little more";
    }

    // A manager's page has no staff limit, and neither has the rule.
    const PriceAdjustmentPricingState manager = offerRulesPageState({.discountPercent = 95}, true);
    EditOfferController::PricingState edit;
    edit.adjustments = offerRulesCaptureInputs(manager);
    edit.paymentTypeAdjustmentPercent = -5;
    edit.isShippingExcluded = true;
    const PriceAdjustmentPreview preview = PriceAdjustmentPricing::calculatePreview(manager);
    const Offer repriced = EditOfferController::buildUpdatedOffer(base, edit, std::nullopt, preview.exclVat, preview.inclVat);
    // Stores the base once more, so the manager's write is an update from it and not from what the
    // last page left behind.
    run(admin->set(offerPath("priced"), baseDocument));
    EXPECT_EQ(writeAs("manager", "priced", FirestoreOfferRepositoryMapping::encodeOffer(repriced)), "");
}
