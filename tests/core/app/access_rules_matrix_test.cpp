/*
 * Checks a table of permissions by sending requests as one member after another to the cloud
 * database with the application's server side behind it. SetUp seeds two companies and an older
 * layout through `admin`; the tests then list rows that say who asks, what for, and which code is
 * expected. expectCells makes one attempt per role of a row: it signs in, sends the request and,
 * if it was allowed, puts the touched documents back, so rows do not build on each other. Allowed
 * and refused cells are both listed, so a rule that is too strict shows up like one that is too
 * loose.
 */
#include "common/utils/local_date_time.h"
#include "core/app/cloud_server_side.h"
#include "core/models/global_user.h"
#include "core/models/organization_settings.h"
#include "core/utils/user_edit_policy.h"
#include "features/auth/models/active_session.h"
#include "features/auth/models/app_user.h"
#include "features/auth/utils/session_rules.h"
#include "features/calculator/models/configurator_template.h"
#include "features/offers/models/offer.h"
#include "features/offers/repositories/firestore_offer_repository_mapping.h"
#include "features/offers/utils/record_access_policy.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"
#include "features/orders/models/order_production_stage_entry.h"
#include "features/orders/models/order_source_offer_pricing_snapshot.h"
#include "features/orders/repositories/financial_record_cloud_form.h"
#include "features/orders/repositories/firestore_order_repository_mapping.h"
#include "features/orders/utils/order_source_offer_number.h"
#include "platform/cloud/cloud_path.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/cloud/cloud_write_batch.h"
#include "support/coded_outcome.h"
#include "support/offer_record_samples.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <source_location>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

// Codes are compared as text, and an allowed request gives an empty one, so a row needs no
// separate flag for success. The tables expect permission-denied, not unauthenticated, where
// nobody is signed in; unauthenticated is what the disabled account gets.
const char *const kMatrixAllowed = "";
const char *const kMatrixDenied = "permission-denied";
const char *const kMatrixSignedOut = "unauthenticated";

// The server side receives this address in SetUp, and the member "root" is stored with the same
// one. The two must agree: that member has no permission flags, so the address is what sets it
// apart.
const QString kMatrixRootEmail = QStringLiteral("root@example.com");
const QString kMatrixCompany = QStringLiteral("companies/c1");
const QString kMatrixProduct = QStringLiteral("companies/c1/modular_tank/root");
// The largest 64-bit integer, the extreme value for the counter rows: nothing could be added to it
// without an overflow.
const std::int64_t kMatrixHuge = std::numeric_limits<std::int64_t>::max();

// describe() uses the numeric value of an operation as an index into its list of names, so both
// must keep the same order. A new operation also needs a case in send(), and attempt() treats
// whatever is neither a read nor a batch as a write to a single path.
enum class AccessRulesMatrixOp { Get, List, Listen, Create, Merge, Delete, Batch };

// One line of a table: the same request made by each of the roles, and the code every one of
// them gets ("" when allowed).
struct AccessRulesMatrixRow {
    // An empty string in the list stands for nobody signed in. An empty list makes no request at
    // all, so such a row would pass without checking anything; the table for outsiders starts with
    // empty lists and fills them in before use.
    QStringList who;
    AccessRulesMatrixOp op = AccessRulesMatrixOp::Get;
    QString path; // the document, for the single-document operations
    // Which of the next three is used depends on op: data goes with Create and Merge, query with
    // List and Listen, writes with Batch. The others stay empty, and Get and Delete need nothing
    // but the path.
    CloudMap data;
    CloudQuery query;
    CloudWriteBatch writes;
    QString expected;
    int sourceLine = 0; // where the table names it
};

// Company c1 under the application's server side, one member per role: "root" (the deployment's
// root address, no flags), "manager" (every permission), "quoter" (createQuotes), "orderer"
// (createOrders), "approver" (approveOrders), "viewer" (viewAllRecords), "inactiveRecord" and
// "inactiveEntry" (switched off in the member record or in the global user entry), "disabled"
// (its account disabled after sign-in); "intruder" is c2's manager, "homeless" an account that
// belongs to no company, "" nobody signed in.
//
// Offers: "managerOffer" (two units, shared with orderer), "quoterOffer", "soldOffer" (quoter's,
// shared with orderer, with an approved order) and "hiddenOffer" (manager's, shared with nobody).
// Orders: "pendingOrder" (orderer's, of managerOffer) and "approvedOrder" (orderer's, of
// soldOffer, number 3000, shared with quoter).
class AccessRulesMatrixTest : public CloudDatabaseTest {
protected:
    using Row = AccessRulesMatrixRow;
    using Op = AccessRulesMatrixOp;

    // The base class goes first, because its clock and accounts are used below. The documents are
    // then collected in one batch and committed by `admin`, and the disabled account is dealt with
    // after that, since it needs a sign-in of its own. GoogleTest runs this for each test, so the
    // documents are seeded anew every time.
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        // Puts the application's server side in place with the root address it has to recognise.
        // The expected codes in the tables are its judgement.
        reopen(cloudServerSide(kMatrixRootEmail));
        // Taken once, in milliseconds as the offer counter stores it. The seeded counter lies
        // 60,000 ms behind it, so a row that writes nowMillis moves the counter forward by a
        // minute, and one that writes nowMillis − 120,000 moves it back by a minute.
        nowMillis = clock->nowMicrosecondsSinceEpoch() / 1000;
        CloudWriteBatch seed;
        // Designated initialisers leave the flags not named here unset, so a member changes in
        // just what is listed. isRoot is not among them, which keeps the manager apart from the
        // root user.
        const AppUserChanges everyPermission{.isManager = true, .viewAllRecords = true, .viewFinancialRecords = true,
                                             .createQuotes = true, .createOrders = true, .approveOrders = true,
                                             .enterProductionStages = true, .enterAssemblyAndDelivery = true};
        addMember(seed, "root", "c1", {}, kMatrixRootEmail);
        addMember(seed, "manager", "c1", everyPermission);
        addMember(seed, "quoter", "c1", {.createQuotes = true});
        addMember(seed, "orderer", "c1", {.createOrders = true});
        addMember(seed, "approver", "c1", {.approveOrders = true});
        addMember(seed, "viewer", "c1", {.viewAllRecords = true});
        addMember(seed, "inactiveRecord", "c1", {.createQuotes = true});
        addMember(seed, "inactiveEntry", "c1", {.createQuotes = true});
        addMember(seed, "disabled", "c1", {.createQuotes = true});
        addMember(seed, "intruder", "c2", everyPermission);
        // Each of the two members is switched off in one document only: the first in its member
        // record, the second in its global entry. Either switch alone therefore has to lock a
        // member out. The merges must follow the sets that addMember put into the batch, because a
        // set after them would write the whole document again.
        seed.merge(c1("users/inactiveRecord"), {{"isActive", false}}).merge("global_users/inactiveEntry", {{"isActive", false}});
        // Company c2 gets the same two root documents as c1. Its manager, the intruder, is thus a
        // full member of a working company, and its refusals come from the border between
        // companies and not from an incomplete account.
        for (const char *company : {"c1", "c2"}) {
            const QString id = QString::fromLatin1(company);
            seed.set(QStringLiteral("companies/") + id, {{"companyId", id}, {"bootstrappedAt", CloudValue::serverTimestamp()}})
                .set(QStringLiteral("companies/%1/modular_tank/root").arg(id),
                     {{"productId", GlobalUser::kDefaultProductId}, {"bootstrappedAt", CloudValue::serverTimestamp()}});
        }

        // The company's own documents.
        seed.set(c1("app_config/global"), {{"minRequiredVersion", "1.0.0"}, {"recommendedVersion", "1.0.0"}})
            .set(c1("offer_company_profile/settings"), {{"companyName", "Quorvalin Tanks"}})
            .set(c1("offer_archive_config/settings"), {{"enabled", false}, {"smtpPassword", "pw"}})
            .set(c1("announcements/a1"), {{"title", "Maintenance"}, {"createdByUserId", "manager"}})
            .set(c1("announcements/sent"), {{"title", "Holiday"}, {"status", "sent"}, {"resolvedRecipientUids", CloudArray{CloudValue("quoter")}}})
            .set(c1("announcements/partial"), {{"title", "Holiday"}, {"status", "partial"}, {"resolvedRecipientUids", CloudArray{CloudValue("quoter")}}})
            .set(c1("announcements/failed"), {{"title", "Holiday"}, {"status", "failed"}, {"resolvedRecipientUids", CloudArray{CloudValue("quoter")}}});
        // Two members get the same set of private documents, so that a row can try a member's own
        // document and then its twin at a colleague: quoter may read its own
        // notification_inbox/n1, but not the n1 of approver.
        for (const char *uid : {"quoter", "approver"}) {
            const QString user = c1(QStringLiteral("users/") + QString::fromLatin1(uid));
            const ActiveSession session{QStringLiteral("dev-") + uid, QStringLiteral("s-") + uid, "Laptop", "Debian", "1.0.0",
                                        std::nullopt, clock->nowUtc(), clock->nowUtc(), clock->nowUtc()};
            seed.set(user + "/active_session/current", session.toMap())
                .set(user + "/session_events/E1", sessionEvent("login"))
                .set(user + "/notification_tokens/tok1", {{"token", "tok1"}, {"platform", "linux"}})
                .set(user + "/notification_inbox/n1", {{"title", "Order approved"}, {"read", false}})
                .set(user + "/notification_preferences/global", {{"orders", true}})
                .set(user + "/announcement_reads/a1", {{"readAt", CloudTimestamp(clock->nowMicrosecondsSinceEpoch())}});
        }

        // Under the product root.
        seed.set(p1("organization_settings/global"), OrganizationSettings::defaults().toFirestore())
            .set(p1("configs/current_tank"), {{"aFull", 4}, {"bFull", 3}, {"hFull", 2}})
            .set(p1("order_revisions/rev1"), {{"orderId", "approvedOrder"}, {"revisionNumber", 1}})
            .set(p1("assembly_reservations/r1"), reservation("r1", "approver"))
            .set(p1("report_rollups/2024-05"), {{"orderCount", 1}})
            .set(p1("configurator_templates/a5_0_b2_0_h2_0"), templateFields("manager", 5));
        // Offers and orders go through the encoders of their repositories, so the seed follows
        // when the stored form of a field changes, and the rows that name single fields are judged
        // against that form.
        for (const char *id : {"managerOffer", "quoterOffer", "soldOffer", "hiddenOffer"})
            seed.set(p1("offers/") + id, FirestoreOfferRepositoryMapping::encodeOffer(seededOffer(QString::fromLatin1(id))));
        // These documents have to agree with each other. approvedOrder carries number 3000 and the
        // work-order counter stands at 3000, so 3001 is the next number an approval can take. Both
        // offers that have an order also have a units counter, which starts at revision 1.
        seed.set(p1("orders/pendingOrder"), FirestoreOrderRepositoryMapping::encodeOrder(Order(pendingOrder())))
            .set(p1("orders/approvedOrder"), FirestoreOrderRepositoryMapping::encodeOrder(Order(approvedOrder())))
            .set(p1("financial_records/approvedOrder"), FinancialRecordCloudForm::encode(financialRecord()))
            .set(p1("discount_requests/req1"), discountRequest())
            .set(p1("counters/work_order_number"), {{"current", 3000}})
            .set(p1("counters/offer_number"), {{"lastMillis", nowMillis - 60'000}})
            .set(p1("counters/order_units_managerOffer"), {{"revision", 1}})
            .set(p1("counters/order_units_soldOffer"), {{"revision", 1}});

        // The older single-company layout, as an older installation left it.
        seed.set("users/old", {{"name", "Old"}, {"email", "old@x.com"}})
            .set("users/default_user/configs/current_tank", {{"aFull", 3}, {"bFull", 2}, {"hFull", 2}})
            .set("app_config/global", {{"minRequiredVersion", "0.9.0"}})
            .set("organization_settings/global", {{"settingsRevision", 3}})
            .set("offers/L1", {{"offerNo", "T-1"}, {"total", 5}});
        // A fatal assertion, because GoogleTest then skips the test body. Without the seed, rows
        // would fail for want of documents, and some refusals would pass for the wrong reason.
        ASSERT_EQ(codeOf(admin->commit(seed)), QString());

        // Signed in before its account was disabled.
        signedIn(QStringLiteral("disabled"));
        // The order of these two steps matters: the rows need an account that got its sign-in
        // while it was still in good standing and lost that standing afterwards.
        run(accounts().setAccountDisabled(QStringLiteral("disabled"), true));
    }

    // The tables give paths relative to the company or to its product root, and these helpers add
    // the prefix: p1("offers/L1") becomes companies/c1/modular_tank/root/offers/L1. Documents such
    // as users and announcements lie directly under the company, offers, orders and counters under
    // the product root. inC1 and inP1 take the same kind of relative path for a collection and
    // start a query on it.
    static QString c1(const QString &rest) { return kMatrixCompany + QLatin1Char('/') + rest; }
    static QString p1(const QString &rest) { return kMatrixProduct + QLatin1Char('/') + rest; }
    static CloudQuery inC1(const QString &rest) { return CloudQuery(c1(rest)); }
    static CloudQuery inP1(const QString &rest) { return CloudQuery(p1(rest)); }

    // A member as the user store writes it, with its global user entry.
    static void addMember(CloudWriteBatch &seed, const char *uid, const char *company, const AppUserChanges &flags,
                          const QString &email = {})
    {
        const QString id = QString::fromLatin1(uid);
        // Without a given address one is made from the id in lower case, so inactiveRecord gives
        // inactiverecord before the @ sign. The same value goes into both documents below.
        const QString address = email.isEmpty() ? id.toLower() + QStringLiteral("@x.com") : email;
        // A member consists of two documents: the global entry, which names the company, and the
        // record inside that company, which holds the permission flags. The account "homeless" has
        // neither, and that is what makes it belong to no company.
        seed.set(QStringLiteral("global_users/") + id, globalEntry(QString::fromLatin1(company), address));
        seed.set(QStringLiteral("companies/%1/users/%2").arg(QString::fromLatin1(company), id),
                 AppUser(id, QStringLiteral("Member ") + id, address).copyWith(flags).toJson());
    }
    static CloudMap globalEntry(const QString &companyId, const QString &email)
    {
        // Besides the seed, one row uses this form too: homeless tries to write an entry for
        // itself that names c1. The entry is well formed there, so what is refused is the claim to
        // belong to the company.
        return {{"companyId", companyId}, {"email", email}, {"productId", GlobalUser::kDefaultProductId}, {"isActive", true}};
    }

    // A placeholder on 2024-06-03 as the plan stores it.
    static CloudMap reservation(const char *id, const char *creator)
    {
        // The id is stored as a field too, so a row that creates r2 has to pass "r2" here as well
        // as in its path. The creator is a parameter because the rows try both the writer's own id
        // and that of someone else, which is expected to be refused.
        return {{"id", id},
                {"reservationDate", "2024-06-03"},
                {"type", "placeholder"},
                {"orderId", "approvedOrder"},
                {"createdByUserId", creator},
                {"createdAt", CloudTimestamp(1'717'000'000'000'000)},
                {"updatedAt", CloudTimestamp(1'717'000'000'000'000)}};
    }

    static CloudMap sessionEvent(const char *type)
    {
        // Fields without a value are stored as null instead of being left out, so their keys are
        // present in the document.
        return {{"type", type},          {"timestamp", CloudTimestamp(1'700'000'000'000'000)},
                {"deviceId", "dev-1"},   {"deviceName", "Laptop"},
                {"os", "Debian"},        {"ip", nullptr},
                {"initiatedByUserId", nullptr}, {"initiatedByName", nullptr}};
    }

    static Offer matrixOffer(const QString &id, const QString &creator, const QStringList &sharedWith, std::int64_t units = 1)
    {
        // Starts from the shared sample offer and replaces only what matters to access, the
        // creator and the members it is shared with, along with the number of units. The change is
        // made in a copy of the fields, which is then moved into a new offer, so the sample itself
        // stays as it is.
        Offer::Fields fields = sampleOffer(id).fields();
        fields.createdByUserId = creator;
        fields.visibleToUserIds = sharedWith;
        fields.quantity = units;
        return Offer(std::move(fields));
    }
    static Offer seededOffer(const QString &id)
    {
        // An id without a branch of its own falls through to the last line and becomes an offer of
        // quoter that is shared with nobody; this is how quoterOffer is made. A misspelt id would
        // give the same instead of failing. Tests call this function as well as the seed, so an
        // order they build refers to the offer as it is stored.
        if (id == QLatin1String("managerOffer"))
            return matrixOffer(id, "manager", {"orderer"}, 2);
        if (id == QLatin1String("soldOffer"))
            return matrixOffer(id, "quoter", {"orderer"});
        if (id == QLatin1String("hiddenOffer"))
            return matrixOffer(id, "manager", {});
        return matrixOffer(id, "quoter", {});
    }

    // An order of one unit of the offer, made as the create-order page makes it.
    static Order::Fields orderOf(const Offer &offer, const QString &id, const QString &creator, int unit)
    {
        const int units = int(offer.quantity());
        // Price, currency and payment terms are taken from the offer by the application's own
        // snapshot and not written here as constants. An order therefore fits its offer until a
        // test alters a field on purpose.
        const OrderSourceOfferPricingSnapshot pricing = OrderSourceOfferPricingSnapshot::fromOffer(offer);
        Order::Fields fields;
        fields.id = id;
        fields.sourceOfferUnitIndex = unit;
        fields.sourceOfferQuantity = units;
        fields.sourceOfferId = offer.id();
        // The number depends on both the total and the unit, and units count from 1. managerOffer
        // has two units: pendingOrder is made for unit 1, which leaves unit 2 for a new order.
        fields.sourceOfferNumber = OrderSourceOfferNumber::forUnit(offer.offerNumber(), units, unit);
        fields.sourceOfferDate = LocalDateTime::fromQDateTime(offer.date());
        fields.sourceOfferCurrency = pricing.currency;
        fields.sourceOfferIsVatFree = pricing.isVatFree;
        fields.sourceOfferUnitPriceExclVat = pricing.unitPriceExclVat;
        fields.sourceOfferUnitPriceInclVat = pricing.unitPriceInclVat;
        fields.sourceOfferIsShippingExcluded = pricing.isShippingExcluded;
        fields.sourceOfferIsAssemblyExcluded = pricing.isAssemblyExcluded;
        fields.sourceOfferPaymentType = pricing.paymentType;
        fields.sourceOfferExchangeRate = pricing.exchangeRate;
        fields.customerTitle = offer.customerTitle();
        fields.city = offer.city();
        fields.contactName = offer.contactName();
        fields.contactPhone = offer.contactPhone();
        fields.aFull = offer.aFull();
        fields.bFull = offer.bFull();
        fields.hFull = offer.hFull();
        fields.volume = offer.volume();
        fields.material = offer.material();
        fields.createdAt = LocalDateTime(2024, 5, 17, 9, 41, 7);
        fields.createdByUserId = creator;
        // The first list of viewers is worked out by the application's policy from the creator and
        // the offer, so that it follows when the policy changes. approvedOrder replaces it with a
        // list of its own.
        fields.visibleToUserIds = RecordAccessPolicy::initialOrderGrantsFromOffer(creator, offer);
        return fields;
    }
    // Built anew on each call, so approvedBy can change its copy without affecting what the seed
    // stores.
    static Order::Fields pendingOrder() { return orderOf(seededOffer("managerOffer"), "pendingOrder", "orderer", 1); }
    static Order::Fields approvedOrder()
    {
        // Adds to a new order what an approval leaves behind: status, number, approver, time and a
        // snapshot of the production stages. The list of viewers is set to quoter alone, so
        // orderer reaches this order as its creator and quoter as a listed viewer.
        Order::Fields fields = orderOf(seededOffer("soldOffer"), "approvedOrder", "orderer", 1);
        fields.status = OrderStatus::approved;
        fields.workOrderNumber = 3000;
        fields.approvedByUserId = QStringLiteral("manager");
        fields.approvedAt = LocalDateTime(2024, 5, 18, 10, 0);
        fields.productionStageSnapshot = OrganizationSettings::defaultProductionStages();
        fields.visibleToUserIds = QStringList{"quoter"};
        return fields;
    }
    // pendingOrder as that member's approval with that number leaves it.
    static Order::Fields approvedBy(const char *uid, std::int64_t number)
    {
        // Starts from pendingOrder, so the written document differs from the stored one only in
        // what an approval sets. The member and the number are parameters because the rows also
        // try an approver who is not the one committing, and numbers other than the next one.
        Order::Fields fields = pendingOrder();
        fields.status = OrderStatus::approved;
        fields.workOrderNumber = number;
        fields.approvedByUserId = QString::fromLatin1(uid);
        fields.approvedAt = LocalDateTime(2024, 5, 18, 11, 0);
        fields.productionStageSnapshot = OrganizationSettings::defaultProductionStages();
        return fields;
    }

    static FinancialRecord financialRecord()
    {
        // The order's id serves as the record's id and as orderId, and number, offer, approver and
        // time repeat those of approvedOrder, so the two seeded documents agree. The prices differ
        // by 20 percent: 100000 × 1.2 = 120000.
        FinancialRecord::Fields fields;
        fields.id = QStringLiteral("approvedOrder");
        fields.orderId = QStringLiteral("approvedOrder");
        fields.workOrderNumber = 3000;
        fields.sourceOfferId = QStringLiteral("soldOffer");
        fields.sourceOfferNumber = QStringLiteral("soldOffer");
        fields.customerTitle = QStringLiteral("Işık Su Deposu Ltd.");
        fields.currency = QStringLiteral("TL");
        fields.priceExclVat = 100000.0;
        fields.priceInclVat = 120000.0;
        fields.approvedAt = LocalDateTime(2024, 5, 18, 10, 0);
        fields.approvedByUserId = QStringLiteral("manager");
        return FinancialRecord(std::move(fields));
    }

    static CloudMap discountRequest(const QString &id = QStringLiteral("req1"), const QString &requester = QStringLiteral("quoter"))
    {
        // With its defaults this is the seeded req1: quoter asks manager about quoterOffer. The id
        // is also a field, so rows that create req2 have to pass it here too. The status starts as
        // pending, from where the rows try to cancel or complete the request.
        return {{"id", id},
                {"offerId", "quoterOffer"},
                {"offerNumber", "quoterOffer"},
                {"customerTitle", "Işık Su Deposu Ltd."},
                {"requestedByUserId", requester},
                {"assignedManagerUserId", "manager"},
                {"reason", "Bulk order"},
                {"status", "pending"},
                {"requestedAt", CloudTimestamp(1'700'000'000'000'000)},
                {"schemaVersion", 3}};
    }

    static CloudMap templateFields(const QString &createdBy, int aFull)
    {
        // Only the first dimension varies. Callers keep it in step with the document id: 5 goes
        // with a5_0_b2_0_h2_0 and 3 with a3_0_b2_0_h2_0.
        ConfiguratorTemplate::Fields fields;
        fields.aFull = aFull;
        fields.bFull = 2;
        fields.hFull = 2;
        fields.description = QStringLiteral("Tank");
        return ConfiguratorTemplate(fields).toCreateFirestore(createdBy);
    }

    // The writes of a company registration as the application's tenant bootstrap makes them.
    static CloudWriteBatch registration(const QString &companyId, const QString &uid)
    {
        const QString company = QStringLiteral("companies/") + companyId;
        const QString email = uid + QStringLiteral("@x.com");
        // The founder is marked as root and as manager, and the edit policy then adds the
        // manager's permissions. In the tables below a registration is the one write with isRoot
        // that is expected to pass; a manager who sets it in a member record is refused.
        const AppUser founder = UserEditPolicy::withManagerPermissions(
            AppUser(uid, QStringLiteral("Founder"), email).copyWith({.isRoot = true, .isManager = true}));
        CloudMap settings = OrganizationSettings::defaults().toFirestore();
        // Leaves the time to the server instead of the client's clock. The global entry gets the
        // same treatment below.
        settings.insert("updatedAt", CloudValue::serverTimestamp());
        CloudMap entry = GlobalUser(uid, companyId, email, GlobalUser::kDefaultProductId, true, false).toFirestore();
        entry.insert("updatedAt", CloudValue::serverTimestamp());
        CloudWriteBatch batch;
        // Company, product root, settings, first member and global entry go into one batch,
        // because the account has no standing in the company until its record and entry exist.
        // With an id that is already taken, such as c1, these merges would write into the
        // documents of the existing company, so the Registration table expects that batch to be
        // refused.
        batch.merge(company, {{"companyId", companyId}, {"bootstrappedAt", CloudValue::serverTimestamp()}})
            .merge(company + "/modular_tank/root", {{"productId", GlobalUser::kDefaultProductId}, {"bootstrappedAt", CloudValue::serverTimestamp()}})
            .merge(company + "/modular_tank/root/organization_settings/global", settings)
            .set(company + "/users/" + uid, founder.toJson())
            .merge(QStringLiteral("global_users/") + uid, entry);
        return batch;
    }

    // The table lines.
    using At = std::source_location;
    // The position is handed in by the helpers below. Taken here with current(), it would name
    // this function for each row and not the table line that a failure message has to point to.
    static Row row(const QStringList &who, Op op, const char *expected, const At &at)
    {
        Row entry;
        entry.who = who;
        entry.op = op;
        entry.expected = QString::fromLatin1(expected);
        entry.sourceLine = int(at.line());
        return entry;
    }
    // A default argument of this kind is evaluated where the function is called, so a row learns
    // its own line in the table without stating it. Tables leave the last argument out; only a
    // helper that builds on another one, as merge does on create, passes it on.
    static Row get(const QStringList &who, const QString &path, const char *expected, const At &at = At::current())
    {
        Row entry = row(who, Op::Get, expected, at);
        entry.path = path;
        return entry;
    }
    static Row list(const QStringList &who, const CloudQuery &query, const char *expected, const At &at = At::current())
    {
        Row entry = row(who, Op::List, expected, at);
        entry.query = query;
        return entry;
    }
    static Row listen(const QStringList &who, const CloudQuery &query, const char *expected, const At &at = At::current())
    {
        Row entry = row(who, Op::Listen, expected, at);
        entry.query = query;
        return entry;
    }
    // Create is sent with set(), so data has to be the complete document, whereas a merge row
    // names only the fields it changes.
    static Row create(const QStringList &who, const QString &path, const CloudMap &data, const char *expected, const At &at = At::current())
    {
        Row entry = row(who, Op::Create, expected, at);
        entry.path = path;
        entry.data = data;
        return entry;
    }
    // A merge row has the same parts as a create row, so it is built as one and then relabelled.
    // Passing `at` on is essential: otherwise create() would record the position of this call and
    // not that of the table row.
    static Row merge(const QStringList &who, const QString &path, const CloudMap &data, const char *expected, const At &at = At::current())
    {
        Row entry = create(who, path, data, expected, at);
        entry.op = Op::Merge;
        return entry;
    }
    static Row remove(const QStringList &who, const QString &path, const char *expected, const At &at = At::current())
    {
        Row entry = row(who, Op::Delete, expected, at);
        entry.path = path;
        return entry;
    }
    static Row batch(const QStringList &who, const CloudWriteBatch &writes, const char *expected, const At &at = At::current())
    {
        Row entry = row(who, Op::Batch, expected, at);
        entry.writes = writes;
        return entry;
    }

    // Every cell of the table; what an allowed write changed is put back before the next one.
    void expectCells(const std::vector<Row> &rows)
    {
        // A mismatch does not end the loop, so one run reports each wrong cell of a table. Since
        // the failure itself is reported at the same place for every row, the message adds the
        // table line, the role and the request.
        for (const Row &entry : rows) {
            for (const QString &who : entry.who)
                EXPECT_EQ(attempt(who, entry).toStdString(), entry.expected.toStdString())
                    << "row of line " << entry.sourceLine << ": " << describe(who, entry);
        }
    }

    // Makes one request as one role and returns its code, leaving the stored documents as they
    // were. The paths a write can touch are collected first and their contents are read through
    // `admin`; only then does the role sign in and send. Reads collect no paths and so skip both
    // the saving and the restoring.
    QString attempt(const QString &who, const Row &entry)
    {
        QStringList touched;
        if (entry.op == Op::Batch) {
            // The same path may occur twice, as in a batch that creates an offer and deletes it
            // again. It is then saved twice with equal content and restored twice, which ends in
            // the same state.
            for (const CloudWrite &write : entry.writes.writes())
                touched.append(write.path);
        } else if (entry.op != Op::Get && entry.op != Op::List && entry.op != Op::Listen) {
            touched.append(entry.path);
        }
        std::vector<std::optional<CloudMap>> before;
        // An empty optional records that the document did not exist, so that restoring deletes it
        // instead of writing an empty one. The reading is done by `admin`, because a role may try
        // to write what it is not allowed to read.
        for (const QString &path : touched) {
            const CloudDocumentSnapshot stored = valueOf(admin->get(path));
            before.push_back(stored.exists ? std::optional<CloudMap>(stored.data) : std::nullopt);
        }

        signInAs(who);
        const QString code = send(entry);
        // A refused request is taken to have changed nothing. After an allowed one, before[i]
        // belongs to touched[i]. A saved document is put back with set and not with merge, so that
        // fields the request added disappear again: a company that got a "name" loses it.
        if (code.isEmpty() && !touched.isEmpty()) {
            CloudWriteBatch restore;
            for (int i = 0; i < touched.size(); ++i) {
                if (before[size_t(i)])
                    restore.set(touched[i], *before[size_t(i)]);
                else
                    restore.remove(touched[i]);
            }
            // A failed restore is reported as an error of its own, because the rows that follow
            // would then be judged against changed documents.
            EXPECT_EQ(codeOf(admin->commit(restore)), QString());
        }
        return code;
    }

    QString send(const Row &entry)
    {
        // There is no default case, so a compiler can warn when an operation is added to the enum
        // but not handled. The text after the switch is no code that a table expects, so such a
        // row would fail and not count as allowed.
        switch (entry.op) {
        case Op::Get:
            return codeOf(database->get(entry.path));
        case Op::List:
            return codeOf(database->query(entry.query));
        case Op::Listen:
            return listenCode(entry.query);
        case Op::Create:
            return codeOf(database->set(entry.path, entry.data));
        case Op::Merge:
            return codeOf(database->merge(entry.path, entry.data));
        case Op::Delete:
            return codeOf(database->remove(entry.path));
        case Op::Batch: {
            // A new commit id each time: a batch id already applied would pass unjudged.
            CloudWriteBatch fresh;
            // Keeps the writes in their order, which matters for a batch that sets a path and then
            // removes it.
            for (const CloudWrite &write : entry.writes.writes())
                fresh.add(write);
            return codeOf(database->commit(fresh));
        }
        }
        return QStringLiteral("unknown operation");
    }

    QString listenCode(const CloudQuery &query)
    {
        // A listener returns no result of its own: it either delivers a snapshot or reports an
        // error, each through a callback. Both callbacks write to these local variables by
        // reference, so they must outlive the registration. It is declared after them and
        // therefore destroyed first.
        bool delivered = false;
        std::optional<QString> error;
        CloudListenerRegistration registration = database->listen(
            query, [&](const CloudQuerySnapshot &) { delivered = true; }, [&](const CloudException &e) { error = e.code(); });
        // Waits for whichever comes first. An error counts even if a snapshot was delivered before
        // it. If the wait ends with neither, "no answer" matches no expected code, so silence
        // fails the row and does not pass as allowed.
        waitUntil([&] { return delivered || error.has_value(); });
        if (error)
            return *error;
        return delivered ? QString() : QStringLiteral("no answer");
    }

    static std::string describe(const QString &who, const Row &entry)
    {
        static const char *const names[] = {"get", "list", "listen", "create", "merge", "delete", "batch"};
        QString where = entry.path;
        // Lists the names of the fields but not their values, which keeps the message readable for
        // whole documents such as encoded offers. The table line in the same message leads to the
        // values.
        if (entry.op == Op::Create || entry.op == Op::Merge)
            where += QStringLiteral(" {") + entry.data.keys().join(QStringLiteral(", ")) + QLatin1Char('}');
        // A filter or a limit is marked, since several rows use the same collection path and
        // differ only in how far they narrow the query. An ordering alone leaves the path
        // unmarked.
        if (entry.op == Op::List || entry.op == Op::Listen)
            where = entry.query.collectionPath() + (entry.query.filters().empty() && !entry.query.limitCount() ? "" : " (a query)");
        if (entry.op == Op::Batch) {
            QStringList paths;
            for (const CloudWrite &write : entry.writes.writes())
                paths.append(write.path);
            where = paths.join(QStringLiteral(", "));
        }
        return QStringLiteral("%1 %2 %3").arg(who.isEmpty() ? QStringLiteral("nobody") : who, QString::fromLatin1(names[int(entry.op)]), where)
            .toStdString();
    }

    qint64 nowMillis = 0;
};

// The active members of c1. The next two lists divide them into four and two with no overlap, so
// an allowed row for one list and a refused row for the other settle all six roles.
const QStringList kMatrixMembers = {"root", "manager", "quoter", "orderer", "approver", "viewer"};
const QStringList kMatrixStaff = {"quoter", "orderer", "approver", "viewer"};
const QStringList kMatrixDeciders = {"root", "manager"};
// Nobody of c1 in good standing: another company's manager, an account of no company, the
// switched-off members and nobody at all.
const QStringList kMatrixOutsiders = {"intruder", "homeless", "inactiveRecord", "inactiveEntry", ""};

} // namespace

// Everyone who is not an active member of c1 reaches none of it, whatever the collection.
TEST_F(AccessRulesMatrixTest, OutsidersReachNothingOfTheCompany)
{
    // An offer stored together with its number counter, in one batch. The counter write is a
    // forward step, from a minute ago to now, and the offer names the intruder as its creator, so
    // for that account the data itself gives no cause for a refusal.
    CloudWriteBatch offerWithCounter;
    offerWithCounter.set(p1("offers/outsiderOffer"), FirestoreOfferRepositoryMapping::encodeOffer(matrixOffer("outsiderOffer", "intruder", {})))
        .merge(p1("counters/offer_number"), {{"lastMillis", nowMillis}});
    // Each request is made by every outsider below.
    const std::vector<Row> requests = {
        get({}, kMatrixCompany, kMatrixDenied),
        get({}, kMatrixProduct, kMatrixDenied),
        get({}, p1("organization_settings/global"), kMatrixDenied),
        get({}, c1("app_config/global"), kMatrixDenied),
        get({}, c1("offer_company_profile/settings"), kMatrixDenied),
        get({}, c1("offer_archive_config/settings"), kMatrixDenied),
        get({}, c1("users/quoter"), kMatrixDenied),
        list({}, inC1("users"), kMatrixDenied),
        get({}, c1("users/quoter/active_session/current"), kMatrixDenied),
        list({}, inC1("users/quoter/session_events"), kMatrixDenied),
        get({}, p1("offers/quoterOffer"), kMatrixDenied),
        list({}, inP1("offers"), kMatrixDenied),
        listen({}, inP1("offers"), kMatrixDenied),
        listen({}, inP1("orders").where("plannedAssemblyDate", "not-null"), kMatrixDenied),
        get({}, p1("orders/pendingOrder"), kMatrixDenied),
        list({}, inP1("orders"), kMatrixDenied),
        get({}, p1("financial_records/approvedOrder"), kMatrixDenied),
        list({}, inP1("financial_records"), kMatrixDenied),
        get({}, p1("discount_requests/req1"), kMatrixDenied),
        list({}, inP1("discount_requests"), kMatrixDenied),
        get({}, p1("counters/offer_number"), kMatrixDenied),
        get({}, p1("assembly_reservations/r1"), kMatrixDenied),
        list({}, inP1("assembly_reservations"), kMatrixDenied),
        create({}, p1("assembly_reservations/r2"), reservation("r2", "intruder"), kMatrixDenied),
        get({}, p1("report_rollups/2024-05"), kMatrixDenied),
        list({}, inP1("report_rollups"), kMatrixDenied),
        remove({}, p1("assembly_reservations/r1"), kMatrixDenied),
        list({}, inP1("configurator_templates"), kMatrixDenied),
        get({}, p1("configs/current_tank"), kMatrixDenied),
        merge({}, kMatrixCompany, {{"name", "Taken Over Ltd"}}, kMatrixDenied),
        merge({}, p1("organization_settings/global"), {{"settingsRevision", 9}}, kMatrixDenied),
        merge({}, c1("offer_company_profile/settings"), {{"companyName", "Taken"}}, kMatrixDenied),
        merge({}, c1("users/quoter"), {{"createOrders", true}}, kMatrixDenied),
        create({}, c1("users/intruder"), AppUser("intruder", "Intruder", "intruder@x.com").copyWith({.createQuotes = true}).toJson(), kMatrixDenied),
        merge({}, p1("offers/quoterOffer"), {{"priceInclVat", 1.0}}, kMatrixDenied),
        remove({}, p1("offers/quoterOffer"), kMatrixDenied),
        merge({}, p1("orders/pendingOrder"), {{"status", "approved"}, {"workOrderNumber", 3001}}, kMatrixDenied),
        merge({}, p1("counters/offer_number"), {{"lastMillis", nowMillis}}, kMatrixDenied),
        merge({}, p1("counters/work_order_number"), {{"current", 3001}}, kMatrixDenied),
        batch({}, offerWithCounter, kMatrixDenied),
    };
    std::vector<Row> rows;
    // Each request becomes two rows: one for the five outsiders and one for the disabled account,
    // whose expected code is different. entry is a copy, and the first row has been copied into
    // the vector before role and code are changed for the second. Both keep the line of the
    // request, so a failure points to the list above.
    for (Row entry : requests) {
        entry.who = kMatrixOutsiders;
        rows.push_back(entry);
        // A disabled account is no sign-in at all.
        entry.who = QStringList{"disabled"};
        entry.expected = QString::fromLatin1(kMatrixSignedOut);
        rows.push_back(entry);
    }
    expectCells(rows);
}

// An entry is read by its own account alone: root user and manager of the same company are
// refused, and so is a query narrowed to their company. Writing is divided differently. An account
// may change its e-mail but neither its company nor its active flag, while the manager and the
// root user may switch off an entry of their own company. The entry of the root user is closed to
// the manager, and an account that has been switched off cannot switch itself on again.
TEST_F(AccessRulesMatrixTest, GlobalUserEntries)
{
    expectCells({
        get({"root", "manager", "orderer", "approver", "viewer"}, "global_users/quoter", kMatrixDenied),
        get({"quoter"}, "global_users/quoter", kMatrixAllowed),
        get({"manager"}, "global_users/manager", kMatrixAllowed),
        // What an inactive member may still learn: why it is locked out.
        get({"inactiveRecord"}, "global_users/inactiveRecord", kMatrixAllowed),
        get({"inactiveEntry"}, "global_users/inactiveEntry", kMatrixAllowed),
        get({"homeless"}, "global_users/homeless", kMatrixAllowed),
        get({"intruder", "homeless", ""}, "global_users/quoter", kMatrixDenied),
        get({"disabled"}, "global_users/disabled", kMatrixSignedOut),
        list(kMatrixMembers + QStringList{"intruder", "homeless", ""}, CloudQuery("global_users"), kMatrixDenied),
        list({"manager"}, CloudQuery("global_users").where("companyId", "==", "c1"), kMatrixDenied),

        merge({"quoter"}, "global_users/quoter", {{"email", "quoter@y.com"}}, kMatrixAllowed),
        merge({"quoter"}, "global_users/quoter", {{"companyId", "c2"}}, kMatrixDenied),
        merge({"manager"}, "global_users/manager", {{"companyId", "c2"}}, kMatrixDenied),
        merge({"quoter"}, "global_users/quoter", {{"isActive", false}}, kMatrixDenied),
        merge({"inactiveEntry"}, "global_users/inactiveEntry", {{"isActive", true}}, kMatrixDenied),
        merge({"inactiveRecord"}, "global_users/inactiveRecord", {{"email", "back@x.com"}}, kMatrixDenied),
        merge({"manager", "root"}, "global_users/quoter", {{"isActive", false}}, kMatrixAllowed),
        merge({"quoter"}, "global_users/orderer", {{"isActive", false}}, kMatrixDenied),
        merge({"manager"}, "global_users/root", {{"isActive", false}}, kMatrixDenied),
        merge({"intruder"}, "global_users/quoter", {{"companyId", "c2"}}, kMatrixDenied),
        merge({"intruder"}, "global_users/quoter", {{"isActive", false}}, kMatrixDenied),
        create({"homeless"}, "global_users/homeless", globalEntry("c1", "homeless@x.com"), kMatrixDenied),
        remove({"quoter"}, "global_users/quoter", kMatrixDenied),
        remove(kMatrixDeciders, "global_users/quoter", kMatrixDenied),
        remove({"intruder"}, "global_users/quoter", kMatrixDenied),
    });
}

// The company root document and its product root.
TEST_F(AccessRulesMatrixTest, CompanyAndProductRootDocuments)
{
    // All members read both documents, yet listing `companies` is refused even to the root user,
    // as it would reach beyond their own company. The two deciders may change a descriptive field,
    // name or label. The fields that identify a document or say when it was registered, companyId,
    // bootstrappedAt and productId, are expected to stay fixed even for the manager, and no member
    // may delete either document.
    expectCells({
        get(kMatrixMembers, kMatrixCompany, kMatrixAllowed),
        list(kMatrixMembers, CloudQuery("companies"), kMatrixDenied),
        merge(kMatrixDeciders, kMatrixCompany, {{"name", "Tanks Ltd"}}, kMatrixAllowed),
        // Hole: any member rewrites the company document today, its id and registration time
        // included.
        merge(kMatrixStaff, kMatrixCompany, {{"name", "Tanks Ltd"}}, kMatrixDenied),
        merge(kMatrixDeciders, kMatrixCompany, {{"companyId", "c9"}}, kMatrixDenied),
        merge({"manager"}, kMatrixCompany, {{"bootstrappedAt", CloudTimestamp(1'000'000)}}, kMatrixDenied),
        remove(kMatrixMembers, kMatrixCompany, kMatrixDenied),
        create({"manager"}, "companies/c7", {{"companyId", "c7"}}, kMatrixDenied),

        get(kMatrixMembers, kMatrixProduct, kMatrixAllowed),
        merge(kMatrixDeciders, kMatrixProduct, {{"label", "Modular tanks"}}, kMatrixAllowed),
        // Hole: the product root has no rule of its own and is open to every member today:
        // written, its id changed, deleted.
        merge(kMatrixStaff, kMatrixProduct, {{"label", "Modular tanks"}}, kMatrixDenied),
        merge({"manager"}, kMatrixProduct, {{"productId", "other_product"}}, kMatrixDenied),
        remove(kMatrixMembers, kMatrixProduct, kMatrixDenied),
    });
}

// Settings documents of the company and of its product line.
TEST_F(AccessRulesMatrixTest, CompanySettings)
{
    // The documents differ in who may write them: organization settings and company profile accept
    // both deciders, app_config and the archive configuration the root user alone. For those two
    // the manager has rows of its own, because kMatrixDeciders would mix an allowed role with a
    // refused one. The archive configuration is tried with get and with list, since either of them
    // would show its contents.
    expectCells({
        get(kMatrixMembers, p1("organization_settings/global"), kMatrixAllowed),
        merge(kMatrixDeciders, p1("organization_settings/global"), {{"settingsRevision", 2}}, kMatrixAllowed),
        merge(kMatrixStaff, p1("organization_settings/global"), {{"settingsRevision", 2}}, kMatrixDenied),
        remove(kMatrixStaff, p1("organization_settings/global"), kMatrixDenied),

        get(kMatrixMembers, c1("app_config/global"), kMatrixAllowed),
        merge({"root"}, c1("app_config/global"), {{"minRequiredVersion", "1.1.0"}}, kMatrixAllowed),
        merge({"manager"}, c1("app_config/global"), {{"minRequiredVersion", "1.1.0"}}, kMatrixDenied),
        merge(kMatrixStaff, c1("app_config/global"), {{"minRequiredVersion", "1.1.0"}}, kMatrixDenied),

        get(kMatrixMembers, c1("offer_company_profile/settings"), kMatrixAllowed),
        merge(kMatrixDeciders, c1("offer_company_profile/settings"), {{"phone", "+90 212 000 00 00"}}, kMatrixAllowed),
        merge(kMatrixStaff, c1("offer_company_profile/settings"), {{"phone", "+90 212 000 00 00"}}, kMatrixDenied),
        remove({"quoter"}, c1("offer_company_profile/settings"), kMatrixDenied),

        // The archive e-mail settings hold the SMTP password: the root user only, reads included.
        get({"root"}, c1("offer_archive_config/settings"), kMatrixAllowed),
        list({"root"}, inC1("offer_archive_config"), kMatrixAllowed),
        get({"manager"}, c1("offer_archive_config/settings"), kMatrixDenied),
        list({"manager"}, inC1("offer_archive_config"), kMatrixDenied),
        get(kMatrixStaff, c1("offer_archive_config/settings"), kMatrixDenied),
        list(kMatrixStaff, inC1("offer_archive_config"), kMatrixDenied),
        merge({"root"}, c1("offer_archive_config/settings"), {{"smtpHost", "smtp.example.com"}}, kMatrixAllowed),
        merge({"manager"}, c1("offer_archive_config/settings"), {{"smtpHost", "smtp.example.com"}}, kMatrixDenied),
        merge(kMatrixStaff, c1("offer_archive_config/settings"), {{"smtpHost", "smtp.example.com"}}, kMatrixDenied),

        get(kMatrixMembers, p1("configs/current_tank"), kMatrixAllowed),
        // Hole: the stored tank configuration has no rule of its own and is open to every member
        // today.
        merge(kMatrixMembers, p1("configs/current_tank"), {{"aFull", 9}}, kMatrixDenied),
        remove({"manager"}, p1("configs/current_tank"), kMatrixDenied),
    });
}

// Member records and what lies under them.
TEST_F(AccessRulesMatrixTest, MemberRecordsAndTheirSubcollections)
{
    // Gives the full path of a member record, to which the rows append a subcollection. Lists of
    // such a subcollection therefore construct a CloudQuery directly; inC1 would put the company
    // prefix in front a second time.
    const auto member = [](const char *uid) { return c1(QStringLiteral("users/") + QString::fromLatin1(uid)); };
    // This member is not in the seed, so writing its record is a real creation. After each allowed
    // attempt the record is removed again, which lets one row run for root and then for manager.
    const AppUser fresh = AppUser("fresh", "Member fresh", "fresh@x.com").copyWith({.createQuotes = true, .mustChangePassword = true});
    // What a manager writes to end a member's session: the marker replaces both the device and the
    // session id, and the manager is named as the one who did it. The rows expect this to pass for
    // the manager and to be refused when quoter writes the same to its own session.
    const CloudMap revoked{{"deviceId", SessionRules::kRevokedMarker},
                           {"sessionId", SessionRules::kRevokedMarker},
                           {"revokedByUserId", "manager"},
                           {"revokedByName", "Member manager"}};
    CloudMap ownEvent = sessionEvent("logout");
    // A member may change its own name but no field that decides its standing, not even downwards:
    // quoter is refused when it sets its own isActive to false. Deciders grant permissions to
    // others, but the manager cannot touch the root record or hand out isRoot. Below the record,
    // sessions and their events are open to the member and the deciders. The inbox, tokens,
    // preferences and read marks are closed even to deciders, and a session event, once written,
    // is neither changed nor deleted by its member.
    expectCells({
        get(kMatrixMembers, member("quoter"), kMatrixAllowed),
        list(kMatrixMembers, inC1("users"), kMatrixAllowed),
        get({"inactiveRecord"}, member("inactiveRecord"), kMatrixAllowed),
        get({"inactiveEntry"}, member("inactiveEntry"), kMatrixAllowed),
        get({"inactiveRecord"}, member("quoter"), kMatrixDenied),
        merge({"quoter"}, member("quoter"), {{"name", "Quoter Q."}}, kMatrixAllowed),
        // Nobody raises or switches its own standing.
        merge({"quoter"}, member("quoter"), {{"isManager", true}}, kMatrixDenied),
        merge({"quoter"}, member("quoter"), {{"createOrders", true}}, kMatrixDenied),
        merge({"quoter"}, member("quoter"), {{"companyId", "c2"}}, kMatrixDenied),
        merge({"quoter"}, member("quoter"), {{"isActive", false}}, kMatrixDenied),
        merge({"manager"}, member("manager"), {{"isRoot", true}}, kMatrixDenied),
        merge({"inactiveRecord"}, member("inactiveRecord"), {{"isActive", true}}, kMatrixDenied),
        merge(kMatrixDeciders, member("quoter"), {{"createOrders", true}}, kMatrixAllowed),
        merge(kMatrixStaff, member("orderer"), {{"approveOrders", true}}, kMatrixDenied),
        merge({"manager"}, member("root"), {{"name", "Not Root"}}, kMatrixDenied),
        create(kMatrixDeciders, member("fresh"), fresh.toJson(), kMatrixAllowed),
        create(kMatrixStaff, member("fresh"), fresh.toJson(), kMatrixDenied),
        create({"manager"}, member("fresh"), fresh.copyWith({.isRoot = true}).toJson(), kMatrixDenied),
        remove(kMatrixMembers, member("orderer"), kMatrixDenied),

        get({"quoter"}, member("quoter") + "/active_session/current", kMatrixAllowed),
        get(kMatrixDeciders, member("quoter") + "/active_session/current", kMatrixAllowed),
        get({"orderer", "approver", "viewer"}, member("quoter") + "/active_session/current", kMatrixDenied),
        merge({"manager"}, member("quoter") + "/active_session/current", revoked, kMatrixAllowed),
        merge({"quoter"}, member("quoter") + "/active_session/current", revoked, kMatrixDenied),
        merge({"quoter"}, member("approver") + "/active_session/current", {{"deviceId", "mine"}}, kMatrixDenied),
        remove(kMatrixMembers, member("quoter") + "/active_session/current", kMatrixDenied),

        list({"quoter"}, CloudQuery(member("quoter") + "/session_events"), kMatrixAllowed),
        list(kMatrixDeciders, CloudQuery(member("quoter") + "/session_events"), kMatrixAllowed),
        list({"orderer", "approver", "viewer"}, CloudQuery(member("quoter") + "/session_events"), kMatrixDenied),
        create({"quoter"}, member("quoter") + "/session_events/E2", ownEvent, kMatrixAllowed),
        create({"approver"}, member("quoter") + "/session_events/E2", ownEvent, kMatrixDenied),
        merge({"quoter"}, member("quoter") + "/session_events/E1", {{"type", "logout"}}, kMatrixDenied),
        remove({"quoter"}, member("quoter") + "/session_events/E1", kMatrixDenied),

        // A member's notification documents are its own; the inbox only the server side writes.
        get({"quoter"}, member("approver") + "/notification_inbox/n1", kMatrixDenied),
        list({"quoter"}, CloudQuery(member("approver") + "/notification_inbox"), kMatrixDenied),
        create({"quoter"}, member("approver") + "/notification_inbox/planted", {{"title", "Password expired"}, {"read", false}},
               kMatrixDenied),
        list({"quoter"}, CloudQuery(member("quoter") + "/notification_inbox"), kMatrixAllowed),
        get({"quoter"}, member("quoter") + "/notification_inbox/n1", kMatrixAllowed),
        list({"root", "manager", "orderer", "approver", "viewer"}, CloudQuery(member("quoter") + "/notification_inbox"), kMatrixDenied),
        merge({"quoter"}, member("quoter") + "/notification_inbox/n1", {{"read", true}}, kMatrixDenied),
        create({"quoter"}, member("quoter") + "/notification_inbox/planted", {{"title", "Password expired"}}, kMatrixDenied),
        remove({"quoter"}, member("quoter") + "/notification_inbox/n1", kMatrixDenied),
        get({"quoter"}, member("quoter") + "/notification_tokens/tok1", kMatrixAllowed),
        get({"root", "manager", "orderer", "approver", "viewer"}, member("quoter") + "/notification_tokens/tok1", kMatrixDenied),
        create({"quoter"}, member("quoter") + "/notification_tokens/tok2", {{"token", "tok2"}}, kMatrixAllowed),
        remove({"quoter"}, member("quoter") + "/notification_tokens/tok1", kMatrixAllowed),
        remove({"approver", "manager"}, member("quoter") + "/notification_tokens/tok1", kMatrixDenied),
        get({"quoter"}, member("quoter") + "/notification_preferences/global", kMatrixAllowed),
        get({"root", "manager", "orderer", "approver", "viewer"}, member("quoter") + "/notification_preferences/global", kMatrixDenied),
        merge({"quoter"}, member("quoter") + "/notification_preferences/global",
              {{"orders", false}, {"orderRevisions", true}, {"updatedAt", CloudValue::serverTimestamp()}}, kMatrixAllowed),
        merge({"manager"}, member("quoter") + "/notification_preferences/global", {{"orders", false}}, kMatrixDenied),
        merge({"quoter"}, member("quoter") + "/notification_preferences/global", {{"orders", "no"}}, kMatrixDenied),
        merge({"quoter"}, member("quoter") + "/notification_preferences/global", {{"announcements", false}}, kMatrixDenied),
        create({"quoter"}, member("quoter") + "/notification_preferences/other", {{"orders", false}}, kMatrixDenied),
        list({"quoter"}, CloudQuery(member("quoter") + "/announcement_reads"), kMatrixAllowed),
        list({"root", "manager", "orderer", "approver", "viewer"}, CloudQuery(member("quoter") + "/announcement_reads"), kMatrixDenied),
        create({"quoter"}, member("quoter") + "/announcement_reads/a2", {{"announcementId", "a2"}, {"readAt", CloudValue::serverTimestamp()}},
               kMatrixAllowed),
        create({"quoter"}, member("quoter") + "/announcement_reads/a2", {{"readAt", CloudTimestamp(1'000'000)}}, kMatrixDenied),
        create({"manager"}, member("quoter") + "/announcement_reads/a2", {{"announcementId", "a2"}, {"readAt", CloudValue::serverTimestamp()}},
               kMatrixDenied),
    });
}

// Collections that no client reaches yet, and collections that do not exist at all.
TEST_F(AccessRulesMatrixTest, ClosedAndInventedCollections)
{
    // The same made-up name is tried at three levels: under the company, under the product root
    // and at the top. The root user and the manager are in the list like everyone else, since
    // holding all permissions is not expected to open a collection that has no purpose.
    expectCells({
        // Hole: a made-up collection is open today, to the root user as to anyone.
        create(kMatrixMembers, c1("invented/x"), {{"n", 1}}, kMatrixDenied),
        get(kMatrixMembers, c1("invented/x"), kMatrixDenied),
        list(kMatrixMembers, inC1("invented"), kMatrixDenied),
        create(kMatrixMembers, p1("invented/x"), {{"n", 1}}, kMatrixDenied),
        get(kMatrixMembers, p1("invented/x"), kMatrixDenied),
        // Outside the company the same holds already.
        create(kMatrixMembers, "invented/x", {{"n", 1}}, kMatrixDenied),
    });
}

// Announcements: the root user and managers send and read them all; other members read the
// delivered ones that list them; nobody changes one afterwards.
TEST_F(AccessRulesMatrixTest, Announcements)
{
    // The mode decides which of the two lists counts: "users" goes with ids, "permissions" with
    // names of flags, and "all" with neither. A list that does not apply is passed as null, so its
    // key is still part of the document.
    const auto targeting = [](const char *mode, CloudValue userIds, CloudValue permissions) {
        return CloudMap{{"mode", mode}, {"userIds", userIds}, {"permissions", permissions}};
    };
    // Builds a document that is accepted when id equals the name in the path and sender is the
    // member who writes it. Rows that break one of these two conditions are expected to be
    // refused. Title and body have defaults, so that only the rows about their content need to
    // state them.
    const auto announcement = [&](const char *id, const char *sender, const CloudMap &aimedAt, const QString &title = QStringLiteral("Holiday"),
                                  const QString &body = QStringLiteral("Closed on Monday.")) {
        return CloudMap{{"id", id},
                        {"title", title},
                        {"body", body},
                        {"status", "pending"},
                        {"sentByUserId", sender},
                        {"sentByDisplayName", "Member"},
                        {"createdAt", CloudTimestamp(1'000'000)},
                        {"targeting", aimedAt},
                        {"schemaVersion", 1}};
    };
    const CloudMap all = targeting("all", nullptr, nullptr);
    // A list of 100 users is expected to pass and one of 101 to be refused. The shorter list is
    // the longer one without its last entry, so the two differ in nothing but their length.
    CloudArray hundredOne;
    for (int i = 0; i < 101; ++i)
        hundredOne.emplace_back(QStringLiteral("u%1").arg(i));
    CloudArray hundred(hundredOne.begin(), hundredOne.end() - 1);
    // Two documents that claim more than a sender may: this one names the resolved recipients, the
    // next one says it is already sent. Each is otherwise the accepted document, so the one
    // altered field is what gets it refused.
    CloudMap withExtra = announcement("a2", "manager", all);
    withExtra.insert(QStringLiteral("resolvedRecipientUids"), CloudArray{CloudValue("manager")});
    CloudMap sentStatus = announcement("a2", "manager", all);
    sentStatus.insert(QStringLiteral("status"), "sent");
    // The query of a member's inbox. Its filters state both conditions for reading, being listed
    // as a recipient and a delivered status, because the rows expect a list to be judged by its
    // query. Without the status filter, with "failed" in it, or with another member's uid, the
    // list is refused.
    const auto inbox = [](const char *uid) {
        return inC1("announcements")
            .where("resolvedRecipientUids", CloudFilterOperator::ArrayContains, uid)
            .where("status", CloudFilterOperator::In, CloudArray{CloudValue("sent"), CloudValue("partial")})
            .orderBy("sentAt", true);
    };
    // The rows mark the limits: a title of 51 characters is refused, a body of 500 passes and one
    // of 501 does not. Blanks around a title are accepted, but a title of nothing but blanks is
    // not. A permission target may name createOrders and isManager, but not isRoot. The id a2 is
    // not seeded, so one row can follow another with the same path. The intruder is a manager in
    // its own company, so its announcement passes under c2 and is refused under c1.
    expectCells({
        create({"manager"}, c1("announcements/a2"), announcement("a2", "manager", all), kMatrixAllowed),
        create({"root"}, c1("announcements/a2"), announcement("a2", "root", all), kMatrixAllowed),
        create(kMatrixStaff, c1("announcements/a2"), announcement("a2", "quoter", all), kMatrixDenied),
        create({"intruder"}, c1("announcements/a2"), announcement("a2", "intruder", all), kMatrixDenied),
        create({"intruder"}, "companies/c2/announcements/a2", announcement("a2", "intruder", all), kMatrixAllowed),
        // As someone else, or not as the compose form writes it.
        create({"manager"}, c1("announcements/a2"), announcement("a2", "root", all), kMatrixDenied),
        create({"manager"}, c1("announcements/a2"), announcement("other", "manager", all), kMatrixDenied),
        create({"manager"}, c1("announcements/a2"), withExtra, kMatrixDenied),
        create({"manager"}, c1("announcements/a2"), sentStatus, kMatrixDenied),
        create({"manager"}, c1("announcements/a2"), announcement("a2", "manager", all, QString(51, QLatin1Char('t'))), kMatrixDenied),
        create({"manager"}, c1("announcements/a2"), announcement("a2", "manager", all, QStringLiteral("  T  ")), kMatrixAllowed),
        create({"manager"}, c1("announcements/a2"), announcement("a2", "manager", all, QStringLiteral("   ")), kMatrixDenied),
        create({"manager"}, c1("announcements/a2"), announcement("a2", "manager", all, "T", QString(500, QLatin1Char('b'))), kMatrixAllowed),
        create({"manager"}, c1("announcements/a2"), announcement("a2", "manager", all, "T", QString(501, QLatin1Char('b'))), kMatrixDenied),
        create({"manager"}, c1("announcements/a2"), announcement("a2", "manager", targeting("users", hundred, nullptr)), kMatrixAllowed),
        create({"manager"}, c1("announcements/a2"), announcement("a2", "manager", targeting("users", hundredOne, nullptr)), kMatrixDenied),
        create({"manager"}, c1("announcements/a2"),
               announcement("a2", "manager", targeting("permissions", nullptr, CloudArray{CloudValue("createOrders"), CloudValue("isManager")})),
               kMatrixAllowed),
        create({"manager"}, c1("announcements/a2"), announcement("a2", "manager", targeting("permissions", nullptr, CloudArray{CloudValue("isRoot")})),
               kMatrixDenied),
        create({"manager"}, c1("announcements/a2"), announcement("a2", "manager", targeting("everyone", nullptr, nullptr)), kMatrixDenied),
        // Nobody changes or removes one: the server side finishes it.
        merge(kMatrixDeciders, c1("announcements/sent"), {{"title", "Changed"}}, kMatrixDenied),
        merge(kMatrixDeciders, c1("announcements/a1"), {{"status", "sent"}}, kMatrixDenied),
        remove(kMatrixMembers, c1("announcements/sent"), kMatrixDenied),
        // Reading: everything for the root user and managers; the delivered ones that list them for
        // the others, a list only through the inbox query.
        get(kMatrixDeciders, c1("announcements/a1"), kMatrixAllowed),
        list(kMatrixDeciders, inC1("announcements").orderBy("createdAt", true), kMatrixAllowed),
        get({"quoter"}, c1("announcements/sent"), kMatrixAllowed),
        get({"quoter"}, c1("announcements/partial"), kMatrixAllowed),
        get({"quoter"}, c1("announcements/failed"), kMatrixDenied),
        get({"quoter"}, c1("announcements/a1"), kMatrixDenied),
        get({"orderer", "approver", "viewer"}, c1("announcements/sent"), kMatrixDenied),
        get({"quoter"}, c1("announcements/missing"), kMatrixDenied),
        list({"quoter"}, inbox("quoter"), kMatrixAllowed),
        listen({"quoter"}, inbox("quoter"), kMatrixAllowed),
        list({"orderer"}, inbox("orderer"), kMatrixAllowed),
        list({"orderer"}, inbox("quoter"), kMatrixDenied),
        list(kMatrixStaff, inC1("announcements"), kMatrixDenied),
        list({"quoter"}, inC1("announcements").where("resolvedRecipientUids", CloudFilterOperator::ArrayContains, "quoter"), kMatrixDenied),
        list({"quoter"},
             inC1("announcements")
                 .where("resolvedRecipientUids", CloudFilterOperator::ArrayContains, "quoter")
                 .where("status", CloudFilterOperator::In, CloudArray{CloudValue("sent"), CloudValue("failed")}),
             kMatrixDenied),
        list({"intruder"}, inC1("announcements"), kMatrixDenied),
        get({"intruder"}, c1("announcements/sent"), kMatrixDenied),
    });
}

// Roll-ups are read by the members whose reports come from them (the root user, managers and
// viewAllRecords); the server side alone writes them.
TEST_F(AccessRulesMatrixTest, ReportRollups)
{
    // The two lists together are the six members. approver is among the others although it may
    // list all offers and orders: reading the roll-ups takes viewAllRecords, not approveOrders.
    const QStringList readers = {"root", "manager", "viewer"};
    const QStringList others = {"quoter", "orderer", "approver"};
    // Create, merge and delete are refused to all members, the root user included, and so is a
    // document below a roll-up, even for those who may read the roll-up itself. The query narrowed
    // by period shows that readers may filter freely without losing access.
    expectCells({
        get(readers, p1("report_rollups/2024-05"), kMatrixAllowed),
        list(readers, inP1("report_rollups"), kMatrixAllowed),
        list(readers, inP1("report_rollups").where("periodType", "==", "month").where("periodKey", ">=", "2024-01"), kMatrixAllowed),
        get(others, p1("report_rollups/2024-05"), kMatrixDenied),
        list(others, inP1("report_rollups"), kMatrixDenied),
        listen(others, inP1("report_rollups"), kMatrixDenied),
        create(kMatrixMembers, p1("report_rollups/2024-06"), {{"orderCount", 9999}}, kMatrixDenied),
        merge(kMatrixMembers, p1("report_rollups/2024-05"), {{"orderCount", 0}}, kMatrixDenied),
        remove(kMatrixMembers, p1("report_rollups/2024-05"), kMatrixDenied),
        get(kMatrixMembers, p1("report_rollups/2024-05/below/x"), kMatrixDenied),
    });
}

// Revisions are read by the viewers of their order; the workflow's writes have a table of their
// own (order_revision_access_rules_test).
TEST_F(AccessRulesMatrixTest, OrderRevisions)
{
    // The object is const, so where() can only return a narrowed copy. The same base query
    // therefore serves all rows, filtered or not.
    const CloudQuery revisions = inP1("order_revisions");
    // rev1 belongs to approvedOrder, which orderer created and on which quoter is listed, so all
    // six roles may read it. These two do not see every order, so their list has to name the
    // orders it wants. The pair approvedOrder and pendingOrder passes for orderer, who may see
    // both, and fails for quoter, who may not see pendingOrder: one order out of reach is enough
    // to refuse the whole query.
    expectCells({
        get(kMatrixMembers, p1("order_revisions/rev1"), kMatrixAllowed),
        list({"root", "manager", "approver", "viewer"}, revisions, kMatrixAllowed),
        list({"quoter", "orderer"}, revisions, kMatrixDenied),
        list({"quoter", "orderer"}, revisions.where("orderId", "==", "approvedOrder"), kMatrixAllowed),
        list({"quoter"}, revisions.where("orderId", "in", CloudArray{CloudValue("approvedOrder"), CloudValue("pendingOrder")}), kMatrixDenied),
        list({"orderer"}, revisions.where("orderId", "in", CloudArray{CloudValue("approvedOrder"), CloudValue("pendingOrder")}), kMatrixAllowed),
        merge({"quoter"}, p1("order_revisions/rev1"), {{"revisionNumber", 2}}, kMatrixDenied),
        merge(kMatrixDeciders, p1("order_revisions/rev1"), {{"revisionNumber", 2}}, kMatrixDenied),
        create({"manager"}, p1("order_revisions/rev2"), {{"orderId", "pendingOrder"}, {"revisionNumber", 1}}, kMatrixDenied),
        remove(kMatrixMembers, p1("order_revisions/rev1"), kMatrixDenied),
    });
}

// The plan is company-wide: every member reads it, and the planners (the root user, managers and
// approvers) write it; the form's own checks have a table of their own
// (assembly_reservation_access_rules_test).
TEST_F(AccessRulesMatrixTest, AssemblyReservations)
{
    const CloudQuery reservations = inP1("assembly_reservations");
    // The split follows who may write: approver is a planner by its permission, while viewer, who
    // reads every order, is not.
    const QStringList planners = {"root", "manager", "approver"};
    const QStringList others = {"quoter", "orderer", "viewer"};
    // Being a planner does not allow everything. r1 was created by approver, and the manager is
    // refused when it makes itself the creator. A new entry has to name the member who writes it,
    // so approver is refused for an r2 that names manager. The rows are kept in a variable because
    // the loops below add to them.
    std::vector<Row> rows = {
        get(kMatrixMembers, p1("assembly_reservations/r1"), kMatrixAllowed),
        list(kMatrixMembers, reservations, kMatrixAllowed),
        listen(kMatrixMembers,
               reservations.where("reservationDate", ">=", "2024-05-20").where("reservationDate", "<=", "2024-06-30").orderBy("reservationDate"),
               kMatrixAllowed),
        merge(planners, p1("assembly_reservations/r1"), {{"note", "Crane booked"}}, kMatrixAllowed),
        merge(others, p1("assembly_reservations/r1"), {{"note", "Crane booked"}}, kMatrixDenied),
        merge({"manager"}, p1("assembly_reservations/r1"), {{"createdByUserId", "manager"}}, kMatrixDenied),
        create({"approver"}, p1("assembly_reservations/r2"), reservation("r2", "manager"), kMatrixDenied),
        remove(planners, p1("assembly_reservations/r1"), kMatrixAllowed),
        remove(others, p1("assembly_reservations/r1"), kMatrixDenied),
    };
    // The creator has to be the writer, so the data differ from role to role and one row for the
    // whole list will not do. toLatin1() returns a temporary whose bytes last until the end of
    // this statement, so reservation() must have finished with the pointer by then.
    for (const QString &uid : planners)
        rows.push_back(create({uid}, p1("assembly_reservations/r2"), reservation("r2", uid.toLatin1().constData()), kMatrixAllowed));
    // Here too each member names itself as the creator, which leaves the missing permission as the
    // reason for the refusal.
    for (const QString &uid : others)
        rows.push_back(create({uid}, p1("assembly_reservations/r2"), reservation("r2", uid.toLatin1().constData()), kMatrixDenied));
    expectCells(rows);
}

TEST_F(AccessRulesMatrixTest, Offers)
{
    const CloudQuery offers = inP1("offers");
    // The two queries that each member may make about itself: the offers it created and those
    // shared with it. The uid in the filter has to be that of the member who asks; quoter is
    // refused when it asks for the offers of manager or for those shared with orderer.
    const auto ownOffers = [&](const char *uid) { return offers.where("createdByUserId", "==", uid).orderBy("offerNumber", true); };
    const auto sharedOffers = [&](const char *uid) { return offers.where("visibleToUserIds", "array-contains", uid); };
    // An offer that is not in the seed, shared with nobody. The creator is a parameter so that a
    // row can name someone other than the writer: quoter is refused when the offer claims to be
    // the manager's.
    const auto newOffer = [](const char *creator) {
        return FirestoreOfferRepositoryMapping::encodeOffer(matrixOffer("newOffer", QString::fromLatin1(creator), {}));
    };
    // approver and viewer read offers by their permission, while orderer reads managerOffer
    // because it is shared and is refused quoterOffer and hiddenOffer. As quoter and orderer
    // cannot see every offer, their unfiltered list is refused as a whole. Creating takes
    // createQuotes or a decider. Afterwards quoter may change price and discount of its own offer,
    // but not the customer, and even the manager cannot make itself the creator of an existing
    // offer.
    std::vector<Row> rows = {
        get({"root", "manager", "approver", "viewer", "orderer"}, p1("offers/managerOffer"), kMatrixAllowed),
        get({"quoter"}, p1("offers/managerOffer"), kMatrixDenied),
        get({"root", "manager", "approver", "viewer", "quoter"}, p1("offers/quoterOffer"), kMatrixAllowed),
        get({"orderer"}, p1("offers/quoterOffer"), kMatrixDenied),
        get({"orderer"}, p1("offers/hiddenOffer"), kMatrixDenied),
        list({"root", "manager", "approver", "viewer"}, offers, kMatrixAllowed),
        listen({"manager"}, offers, kMatrixAllowed),
        list({"quoter", "orderer"}, offers, kMatrixDenied),
        listen({"quoter"}, offers, kMatrixDenied),
        list({"quoter"}, offers.where("createdByUserId", "==", "manager"), kMatrixDenied),
        list({"quoter"}, offers.where("visibleToUserIds", "array-contains", "orderer"), kMatrixDenied),

        create({"root"}, p1("offers/newOffer"), newOffer("root"), kMatrixAllowed),
        create({"manager"}, p1("offers/newOffer"), newOffer("manager"), kMatrixAllowed),
        create({"quoter"}, p1("offers/newOffer"), newOffer("quoter"), kMatrixAllowed),
        create({"orderer"}, p1("offers/newOffer"), newOffer("orderer"), kMatrixDenied),
        create({"approver"}, p1("offers/newOffer"), newOffer("approver"), kMatrixDenied),
        create({"viewer"}, p1("offers/newOffer"), newOffer("viewer"), kMatrixDenied),
        create({"quoter"}, p1("offers/newOffer"), newOffer("manager"), kMatrixDenied),

        merge({"quoter"}, p1("offers/quoterOffer"), {{"priceInclVat", 99000.0}}, kMatrixAllowed),
        merge({"quoter"}, p1("offers/quoterOffer"), {{"discountPercent", 10.0}}, kMatrixAllowed),
        // Hole: a discount far above the tier's maximum (20 %) is stored today.
        merge({"quoter"}, p1("offers/quoterOffer"), {{"discountPercent", 95.0}}, kMatrixDenied),
        // Hole: the price of an offer whose order is approved changes under that order today.
        merge({"quoter"}, p1("offers/soldOffer"), {{"priceInclVat", 99000.0}}, kMatrixDenied),
        merge({"manager"}, p1("offers/soldOffer"), {{"priceInclVat", 99000.0}}, kMatrixAllowed),
        merge({"quoter"}, p1("offers/managerOffer"), {{"priceInclVat", 99000.0}}, kMatrixDenied),
        merge({"viewer", "approver", "orderer"}, p1("offers/managerOffer"), {{"priceInclVat", 99000.0}}, kMatrixDenied),
        merge({"quoter"}, p1("offers/quoterOffer"), {{"customerTitle", "Başka A.Ş."}}, kMatrixDenied),
        merge(kMatrixDeciders, p1("offers/quoterOffer"), {{"customerTitle", "Başka A.Ş."}}, kMatrixAllowed),
        merge({"manager"}, p1("offers/quoterOffer"), {{"createdByUserId", "manager"}}, kMatrixDenied),
        remove(kMatrixDeciders, p1("offers/quoterOffer"), kMatrixAllowed),
        remove(kMatrixStaff, p1("offers/quoterOffer"), kMatrixDenied),
    };
    // The role appears in the query as well as in the list of who asks, so these rows are added
    // one role at a time. A member without any offers passes too: viewer gets an empty list and
    // not a refusal.
    for (const char *uid : {"root", "manager", "quoter", "orderer", "approver", "viewer"}) {
        rows.push_back(list({uid}, ownOffers(uid), kMatrixAllowed));
        rows.push_back(list({uid}, sharedOffers(uid), kMatrixAllowed));
    }
    expectCells(rows);
}

TEST_F(AccessRulesMatrixTest, Orders)
{
    const CloudQuery orders = inP1("orders");
    // This offer is shared with orderer and has two units, of which pendingOrder holds the first,
    // so one more order fits.
    const Offer visible = seededOffer("managerOffer");
    // As the create-order page commits it: the offer's units counter and the order of its next unit.
    const auto creation = [&](const char *creator, const Offer &offer, const std::function<void(Order::Fields &)> &change) {
        // The second unit if the offer has several, since the first one of managerOffer is taken;
        // otherwise unit 1, as for hiddenOffer, which has no order yet.
        Order::Fields fields = orderOf(offer, "newOrder", QString::fromLatin1(creator), offer.quantity() > 1 ? 2 : 1);
        // Applied to an order that is already complete and valid, so a row spoils only the fields
        // it is about. An empty function leaves the order as it should be.
        change(fields);
        CloudWriteBatch writes;
        // The counter takes the revision that this order brings about: for managerOffer it goes
        // from the seeded 1 to 2, while hiddenOffer has no counter document yet and would start at
        // 1. Counter and order belong to the same commit.
        writes.merge(p1("counters/order_units_") + offer.id(), {{"revision", offer.quantity() > 1 ? 2 : 1}})
            .set(p1("orders/newOrder"), FirestoreOrderRepositoryMapping::encodeOrder(Order(fields)));
        return writes;
    };
    // Builds the commit that approves pendingOrder. With raiseCounter the counter gets the same
    // number as the order, 3001 in the rows expected to pass. Without it the counter stays at 3000
    // while the order still carries the given number.
    const auto approval = [&](const char *uid, std::int64_t number, bool raiseCounter) {
        CloudWriteBatch writes;
        if (raiseCounter)
            writes.merge(p1("counters/work_order_number"), {{"current", number}});
        writes.set(p1("orders/pendingOrder"), FirestoreOrderRepositoryMapping::encodeOrder(Order(approvedBy(uid, number))));
        return writes;
    };
    // A stage entry for the row that puts finished production work into an order which is only
    // just being created.
    OrderProductionStageEntry::Fields cutting;
    cutting.stageLabel = QStringLiteral("Cutting");
    cutting.enteredByUserId = QStringLiteral("orderer");

    // quoter reads approvedOrder, where it is listed, but not pendingOrder. A list by
    // sourceOfferId passes for orderer, with whom managerOffer is shared, and fails for quoter.
    // The list of planned assembly dates is the exception that is open to all six, although two of
    // them may not list the orders as such. An order has to name its writer as creator, and an
    // approval the member who commits it: approver is refused when the order names manager.
    std::vector<Row> rows = {
        get({"root", "manager", "approver", "viewer", "orderer"}, p1("orders/pendingOrder"), kMatrixAllowed),
        get({"quoter"}, p1("orders/pendingOrder"), kMatrixDenied),
        get({"quoter"}, p1("orders/approvedOrder"), kMatrixAllowed),
        list({"root", "manager", "approver", "viewer"}, orders, kMatrixAllowed),
        list({"quoter", "orderer"}, orders, kMatrixDenied),
        list({"orderer"}, orders.where("sourceOfferId", "==", "managerOffer"), kMatrixAllowed),
        list({"quoter"}, orders.where("sourceOfferId", "==", "managerOffer"), kMatrixDenied),
        list({"quoter"}, orders.where("createdByUserId", "==", "orderer"), kMatrixDenied),
        list(kMatrixMembers, orders.where("plannedAssemblyDate", "not-null").orderBy("plannedAssemblyDate"), kMatrixAllowed),

        batch({"orderer"}, creation("orderer", visible, [](Order::Fields &) {}), kMatrixAllowed),
        batch({"manager"}, creation("manager", visible, [](Order::Fields &) {}), kMatrixAllowed),
        batch({"quoter"}, creation("quoter", visible, [](Order::Fields &) {}), kMatrixDenied),
        batch({"viewer"}, creation("viewer", visible, [](Order::Fields &) {}), kMatrixDenied),
        batch({"orderer"}, creation("manager", visible, [](Order::Fields &) {}), kMatrixDenied),
        // Hole: a new order may carry what only the workflow writes today.
        batch({"orderer"},
              creation("orderer", visible,
                       [](Order::Fields &f) {
                           f.approvedByUserId = QStringLiteral("root");
                           f.approvedAt = LocalDateTime(2024, 5, 18, 10, 0);
                       }),
              kMatrixDenied),
        batch({"orderer"},
              creation("orderer", visible,
                       [&](Order::Fields &f) {
                           f.productionStageSnapshot = OrganizationSettings::defaultProductionStages();
                           f.completedProductionStages = {OrderProductionStageEntry(cutting)};
                       }),
              kMatrixDenied),
        batch({"orderer"}, creation("orderer", visible, [](Order::Fields &f) { f.plannedAssemblyDate = LocalDateTime(2024, 6, 3); }), kMatrixDenied),
        // Hole: the unit price is not checked against the offer's today.
        batch({"orderer"},
              creation("orderer", visible,
                       [](Order::Fields &f) {
                           f.sourceOfferUnitPriceExclVat = 1.0;
                           f.sourceOfferUnitPriceInclVat = 1.0;
                       }),
              kMatrixDenied),
        // Hole: an order of an offer its creator cannot see is stored today.
        batch({"orderer"}, creation("orderer", seededOffer("hiddenOffer"), [](Order::Fields &) {}), kMatrixDenied),

        // Approval takes the next number in the same commit.
        batch({"approver"}, approval("approver", 3001, true), kMatrixAllowed),
        batch({"manager"}, approval("manager", 3001, true), kMatrixAllowed),
        batch({"orderer"}, approval("orderer", 3001, true), kMatrixDenied),
        batch({"quoter"}, approval("quoter", 3001, true), kMatrixDenied),
        // Hole: an approval may carry a number the counter never handed out today.
        batch({"approver"}, approval("approver", 777777, false), kMatrixDenied),
        // Hole: an approval may reuse another order's number today.
        batch({"approver"}, approval("approver", 3000, false), kMatrixDenied),
        batch({"approver"}, approval("manager", 3001, true), kMatrixDenied),

        // Hole: a quoting member shared on an approved order rewrites its unit price today.
        merge({"quoter"}, p1("orders/approvedOrder"), {{"sourceOfferUnitPriceExclVat", 1.0}, {"sourceOfferUnitPriceInclVat", 1.0}},
              kMatrixDenied),
        merge({"quoter"}, p1("orders/approvedOrder"), {{"status", "cancelled"}, {"cancellationReason", "no"}}, kMatrixDenied),
        merge({"quoter"}, p1("orders/pendingOrder"), {{"specialNotes", "rush"}}, kMatrixDenied),
        merge({"manager"}, p1("orders/pendingOrder"), {{"createdByUserId", "manager"}}, kMatrixDenied),
        remove(kMatrixDeciders, p1("orders/pendingOrder"), kMatrixAllowed),
        remove(kMatrixStaff, p1("orders/pendingOrder"), kMatrixDenied),
    };
    // Each member may ask for the orders it created and for those that list it as a viewer, even
    // when there are none. For quoter the first query finds nothing in the seed and the second
    // finds approvedOrder.
    for (const char *uid : {"root", "manager", "quoter", "orderer", "approver", "viewer"}) {
        rows.push_back(list({uid}, orders.where("createdByUserId", "==", uid), kMatrixAllowed));
        rows.push_back(list({uid}, orders.where("visibleToUserIds", "array-contains", uid), kMatrixAllowed));
    }
    expectCells(rows);
}

// A counter is open to the roles whose work moves it: the offer number to quoter, the work-order
// number to approver, the units of managerOffer to orderer, and all three to the deciders for
// reading. A counter cannot go backwards: with 3000 stored, 2999 is refused even to the manager.
// The offer counter holds a time, so the current one passes, while a value from a minute before
// the seeded one does not.
TEST_F(AccessRulesMatrixTest, Counters)
{
    // Permission to raise a counter does not include removing it. A deleted counter would have to
    // start again, and numbers that were already given out could come up a second time. A name
    // that belongs to none of the known counters is refused to all members.
    expectCells({
        get({"root", "manager", "quoter"}, p1("counters/offer_number"), kMatrixAllowed),
        get({"orderer", "approver", "viewer"}, p1("counters/offer_number"), kMatrixDenied),
        merge({"quoter", "manager"}, p1("counters/offer_number"), {{"lastMillis", nowMillis}}, kMatrixAllowed),
        merge({"quoter"}, p1("counters/offer_number"), {{"lastMillis", nowMillis - 120'000}}, kMatrixDenied),
        merge({"viewer", "orderer"}, p1("counters/offer_number"), {{"lastMillis", nowMillis}}, kMatrixDenied),
        // Hole: the offer counter can be pushed to the largest integer today.
        merge({"quoter"}, p1("counters/offer_number"), {{"lastMillis", kMatrixHuge}}, kMatrixDenied),

        get({"root", "manager", "approver"}, p1("counters/work_order_number"), kMatrixAllowed),
        get({"quoter", "orderer", "viewer"}, p1("counters/work_order_number"), kMatrixDenied),
        merge({"orderer", "quoter"}, p1("counters/work_order_number"), {{"current", 3001}}, kMatrixDenied),
        merge({"manager"}, p1("counters/work_order_number"), {{"current", 2999}}, kMatrixDenied),
        // Hole: the work-order counter can be pushed to the largest integer, with no approval, today.
        merge({"approver"}, p1("counters/work_order_number"), {{"current", kMatrixHuge}}, kMatrixDenied),

        get({"root", "manager", "orderer"}, p1("counters/order_units_managerOffer"), kMatrixAllowed),
        get({"quoter", "viewer"}, p1("counters/order_units_managerOffer"), kMatrixDenied),
        merge({"quoter"}, p1("counters/order_units_managerOffer"), {{"revision", 2}}, kMatrixDenied),
        // Hole: the units counter can be pushed to the largest integer, with no order, today.
        merge({"orderer"}, p1("counters/order_units_managerOffer"), {{"revision", kMatrixHuge}}, kMatrixDenied),

        merge(kMatrixMembers, p1("counters/other"), {{"current", 1}}, kMatrixDenied),
        remove(kMatrixMembers, p1("counters/offer_number"), kMatrixDenied),
        remove(kMatrixMembers, p1("counters/work_order_number"), kMatrixDenied),
        // Hole: the counters can be listed today.
        list(kMatrixMembers, inP1("counters"), kMatrixDenied),
    });
}

// Financial records are read by all six members and created by all of them but viewer, yet none
// may delete one. Configurator templates are also read by everyone; the deciders create and delete
// them, but cannot edit one in place, so even a changed description is refused.
TEST_F(AccessRulesMatrixTest, FinancialRecordsDiscountRequestsAndTemplates)
{
    const CloudQuery requests = inP1("discount_requests");
    // An offer and a request about it in a single batch. freshOffer is not stored before the
    // commit, so the request can only be judged by the offer as the batch leaves it, and the row
    // expects this to pass for quoter.
    CloudWriteBatch offerWithRequest;
    offerWithRequest.set(p1("offers/freshOffer"), FirestoreOfferRepositoryMapping::encodeOffer(matrixOffer("freshOffer", "quoter", {})));
    CloudMap onFresh = discountRequest("req2");
    // Replaces quoterOffer, the default of discountRequest, so that the request refers to the
    // offer in this batch.
    onFresh.insert("offerId", "freshOffer");
    offerWithRequest.set(p1("discount_requests/req2"), onFresh);
    // Who may see req1 follows from the offer behind it: orderer cannot see quoterOffer and is
    // refused the request as well, also when it lists by offerId. Only quoter's own requests about
    // its own offer pass; manager and viewer are refused when they file one for quoterOffer. The
    // requester may cancel a pending request, but completing it is for the assigned manager, so
    // quoter is refused even when it names itself as the one who completed it.
    expectCells({
        get({"root", "manager", "approver", "quoter", "orderer", "viewer"}, p1("financial_records/approvedOrder"), kMatrixAllowed),
        list(kMatrixMembers, inP1("financial_records"), kMatrixAllowed),
        create({"root", "manager", "approver", "quoter", "orderer"}, p1("financial_records/newRecord"),
               FinancialRecordCloudForm::encode(financialRecord()), kMatrixAllowed),
        create({"viewer"}, p1("financial_records/newRecord"), FinancialRecordCloudForm::encode(financialRecord()), kMatrixDenied),
        merge({"viewer"}, p1("financial_records/approvedOrder"), {{"customerTitle", "Başka"}}, kMatrixDenied),
        remove(kMatrixMembers, p1("financial_records/approvedOrder"), kMatrixDenied),

        get({"root", "manager", "quoter", "approver", "viewer"}, p1("discount_requests/req1"), kMatrixAllowed),
        get({"orderer"}, p1("discount_requests/req1"), kMatrixDenied),
        list(kMatrixDeciders, requests, kMatrixAllowed),
        list(kMatrixStaff, requests, kMatrixDenied),
        list({"quoter"}, requests.where("requestedByUserId", "==", "quoter").where("status", "in", CloudArray{CloudValue("pending")}),
             kMatrixAllowed),
        list({"quoter"}, requests.where("offerId", "==", "quoterOffer"), kMatrixAllowed),
        list({"orderer"}, requests.where("offerId", "==", "quoterOffer"), kMatrixDenied),
        list({"quoter"}, requests.where("requestedByUserId", "==", "orderer"), kMatrixDenied),
        create({"quoter"}, p1("discount_requests/req2"), discountRequest("req2"), kMatrixAllowed),
        batch({"quoter"}, offerWithRequest, kMatrixAllowed),
        create({"manager"}, p1("discount_requests/req2"), discountRequest("req2", "manager"), kMatrixDenied),
        create({"viewer"}, p1("discount_requests/req2"), discountRequest("req2", "viewer"), kMatrixDenied),
        merge({"quoter"}, p1("discount_requests/req1"), {{"status", "cancelled"}}, kMatrixAllowed),
        merge({"manager"},
              p1("discount_requests/req1"),
              {{"status", "completed"}, {"completedAt", CloudTimestamp(1'700'000'100'000'000)}, {"completedByUserId", "manager"}},
              kMatrixAllowed),
        merge({"quoter"},
              p1("discount_requests/req1"),
              {{"status", "completed"}, {"completedAt", CloudTimestamp(1'700'000'100'000'000)}, {"completedByUserId", "quoter"}},
              kMatrixDenied),
        remove(kMatrixMembers, p1("discount_requests/req1"), kMatrixDenied),

        list(kMatrixMembers, inP1("configurator_templates"), kMatrixAllowed),
        get(kMatrixMembers, p1("configurator_templates/a5_0_b2_0_h2_0"), kMatrixAllowed),
        create({"manager"}, p1("configurator_templates/a3_0_b2_0_h2_0"), templateFields("manager", 3), kMatrixAllowed),
        create({"root"}, p1("configurator_templates/a3_0_b2_0_h2_0"), templateFields("root", 3), kMatrixAllowed),
        create({"quoter"}, p1("configurator_templates/a3_0_b2_0_h2_0"), templateFields("quoter", 3), kMatrixDenied),
        merge(kMatrixDeciders, p1("configurator_templates/a5_0_b2_0_h2_0"), {{"description", "Renamed"}}, kMatrixDenied),
        remove(kMatrixDeciders, p1("configurator_templates/a5_0_b2_0_h2_0"), kMatrixAllowed),
        remove(kMatrixStaff, p1("configurator_templates/a5_0_b2_0_h2_0"), kMatrixDenied),
    });
}

// A refused request of a missing document answers as that of a stored one, so that the answer
// tells an outsider nothing about what is stored.
TEST_F(AccessRulesMatrixTest, MissingDocumentsAreRefusedAsStoredOnes)
{
    // The offer exists neither before nor after this batch, since it is removed in the same commit
    // that writes it. The row still expects a refusal, because the intruder may not store an offer
    // here in the first place.
    CloudWriteBatch createAndDelete;
    createAndDelete.set(p1("offers/flash"), FirestoreOfferRepositoryMapping::encodeOffer(matrixOffer("flash", "intruder", {})))
        .remove(p1("offers/flash"));
    // The rows are meant to be read in pairs: the same roles and the same operation, once on a
    // stored document and once on a missing one, with one code for both. The first two do this for
    // reading, quoterOffer against noSuchOffer; the deletes of offers and of global entries follow
    // the same pattern.
    expectCells({
        get({"intruder", "homeless", ""}, p1("offers/quoterOffer"), kMatrixDenied),
        get({"intruder", "homeless", ""}, p1("offers/noSuchOffer"), kMatrixDenied),
        remove({"intruder", "homeless", ""}, p1("offers/quoterOffer"), kMatrixDenied),
        remove({"quoter", "intruder"}, "global_users/manager", kMatrixDenied),
        // Hole: a delete of a missing document is not judged today, so it passes where a delete
        // of a stored one is refused.
        remove({"intruder", "homeless", ""}, p1("offers/noSuchOffer"), kMatrixDenied),
        remove({"intruder"}, c1("users/noSuchMember"), kMatrixDenied),
        remove({"quoter", "intruder"}, "global_users/noSuchAccount", kMatrixDenied),
        // Hole: nor is a document that the batch creates and deletes again.
        batch({"intruder"}, createAndDelete, kMatrixDenied),
    });
}

// Registering a company: an account without one writes a free company, its first member and
// its own entry in one batch.
TEST_F(AccessRulesMatrixTest, Registration)
{
    // newDocumentId() supplies a company id that is not in use, so the refusals of quoter and
    // intruder come from the fact that they already belong to a company, while c1 and c2 are
    // refused to homeless because they are taken. In the last row nobody is signed in, whatever
    // uid the batch names. After the one registration that passes, attempt deletes its five
    // documents again, so homeless is without a company once more for the rows below it.
    expectCells({
        batch({"homeless"}, registration(CloudPath::newDocumentId(), "homeless"), kMatrixAllowed),
        batch({"homeless"}, registration("c1", "homeless"), kMatrixDenied),
        batch({"homeless"}, registration("c2", "homeless"), kMatrixDenied),
        // Hole: the id the older installations' company takes over is free for anyone today.
        batch({"homeless"}, registration("company", "homeless"), kMatrixDenied),
        // Hole: a company document alone, outside a registration, is stored today.
        create({"homeless"}, "companies/lonely", {{"companyId", "lonely"}}, kMatrixDenied),
        batch({"quoter"}, registration(CloudPath::newDocumentId(), "quoter"), kMatrixDenied),
        batch({"intruder"}, registration(CloudPath::newDocumentId(), "intruder"), kMatrixDenied),
        batch({""}, registration(CloudPath::newDocumentId(), "anonymous"), kMatrixDenied),
    });
}

// The older single-company layout belongs to company "company", whose members copy it once.
TEST_F(AccessRulesMatrixTest, OlderLayoutAndItsCompany)
{
    // p1 is tied to company c1, so this company's product root needs a path of its own.
    const QString legacyRoot = QStringLiteral("companies/company/modular_tank/root");
    CloudWriteBatch seed;
    // A third company that exists in this test only. Its members are the insiders of the older
    // layout here, and the six roles of c1, the manager and the root user included, become
    // outsiders to it.
    addMember(seed, "legacyManager", "company", {.isManager = true, .viewAllRecords = true, .viewFinancialRecords = true,
                                                 .createQuotes = true, .createOrders = true, .approveOrders = true,
                                                 .enterProductionStages = true, .enterAssemblyAndDelivery = true});
    addMember(seed, "legacyQuoter", "company", {.createQuotes = true});
    // M1 belongs to the manager and is shared with nobody, so legacyQuoter cannot see it. An
    // unfiltered list of the offers therefore includes a document out of its reach. The older
    // documents themselves come from SetUp.
    seed.set("companies/company", {{"companyId", "company"}})
        .set(legacyRoot, {{"productId", GlobalUser::kDefaultProductId}})
        .set(legacyRoot + "/offers/M1", FirestoreOfferRepositoryMapping::encodeOffer(matrixOffer("M1", "legacyManager", {})));
    ASSERT_EQ(codeOf(admin->commit(seed)), QString());
    // These two repeat offers/L1 and users/default_user/configs/current_tank from SetUp field by
    // field. The copy rows depend on that: a copy with total 5 passes and one with total 6 is
    // refused. Whoever changes the seed has to change these maps too.
    const CloudMap olderOffer{{"offerNo", "T-1"}, {"total", 5}};
    const CloudMap olderTank{{"aFull", 3}, {"bFull", 2}, {"hFull", 2}};
    // Both roles are tried together, because reading the older documents depends on belonging to
    // this company and not on a permission.
    const QStringList legacy = {"legacyManager", "legacyQuoter"};

    // The older documents can be read by this company but no longer changed, not even by its
    // manager. A copy keeps the id of its source under the new root, offers/L1 becoming legacyRoot
    // + "/offers/L1", so that the two can be compared. The tank configuration moves from below
    // users/default_user to the product root itself. Copying is tied to this company: the manager
    // of c1 is refused when it writes the same tank into its own product root.
    expectCells({
        get(legacy, "users/old", kMatrixAllowed),
        list(legacy, CloudQuery("users"), kMatrixAllowed),
        get(legacy, "users/default_user/configs/current_tank", kMatrixAllowed),
        get(legacy, "app_config/global", kMatrixAllowed),
        get(legacy, "organization_settings/global", kMatrixAllowed),
        get(legacy, "offers/L1", kMatrixAllowed),
        list(legacy, CloudQuery("offers"), kMatrixAllowed),
        get(kMatrixMembers + QStringList{"intruder", "homeless", ""}, "offers/L1", kMatrixDenied),
        list(kMatrixMembers, CloudQuery("offers"), kMatrixDenied),
        get(kMatrixMembers, "users/old", kMatrixDenied),
        get(kMatrixMembers, "app_config/global", kMatrixDenied),
        get(kMatrixMembers, "organization_settings/global", kMatrixDenied),
        merge(legacy, "offers/L1", {{"total", 6}}, kMatrixDenied),
        remove(legacy, "offers/L1", kMatrixDenied),
        merge(legacy, "users/old", {{"name", "New"}}, kMatrixDenied),
        merge(legacy, "app_config/global", {{"minRequiredVersion", "2.0.0"}}, kMatrixDenied),
        merge(legacy, "organization_settings/global", {{"settingsRevision", 4}}, kMatrixDenied),

        // The one-time copy into company "company": unchanged copies only.
        create({"legacyQuoter"}, legacyRoot + "/offers/L1", olderOffer, kMatrixAllowed),
        create({"legacyQuoter"}, legacyRoot + "/offers/L1", {{"offerNo", "T-1"}, {"total", 6}}, kMatrixDenied),
        create({"legacyQuoter"}, legacyRoot + "/configs/current_tank", olderTank, kMatrixAllowed),
        // Hole: the tank configuration is open to every member today, not only to its copy.
        create({"legacyQuoter"}, legacyRoot + "/configs/current_tank", {{"aFull", 9}, {"bFull", 2}, {"hFull", 2}}, kMatrixDenied),
        create({"manager"}, p1("configs/current_tank"), olderTank, kMatrixDenied),
        // Hole: the copy's presence check shows a quoting member that the manager's offer exists.
        list({"legacyQuoter"}, CloudQuery(legacyRoot + "/offers").limit(1), kMatrixDenied),
        list({"legacyManager"}, CloudQuery(legacyRoot + "/offers").limit(1), kMatrixAllowed),
        list({"quoter"}, inP1("offers").limit(1), kMatrixDenied),
    });
}
