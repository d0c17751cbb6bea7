/*
 * Checks how offer numbers are handed out, first from a counter kept in the local preferences and
 * then from a counter document shared by a company's clients. One rule carries both: the next
 * number is the current millisecond, or one past the last number when that is higher, written as
 * uppercase hex. The local fixture swaps in memory preferences, while the cloud fixture seeds
 * members and registers the counter's access rules. Both run on a clock that the tests move by
 * hand, so expected numbers can be computed exactly.
 */
#include "features/offers/utils/offer_number_generator.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/utils/unix_millis_hex.h"
#include "features/offers/server/offer_number_counter_access_rules.h"
#include "features/offers/utils/offer_discount_fulfillment_renumbering.h"
#include "features/offers/utils/offer_rules_test_support.h"
#include "platform/cloud/cloud_test_support.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/errors/type_error.h"
#include "platform/preferences/preference_store.h"

#include <QSet>

#include <gtest/gtest.h>

#include <limits>

using namespace quorvalin;
using namespace quorvalin::test;
using namespace std::chrono_literals;

namespace {

constexpr const char *kCounterPath = "companies/c1/modular_tank/root/counters/offer_number";

// Parses the number as base 16. A text that isn't hex fails the running test through EXPECT_TRUE
// but doesn't stop it; the caller then goes on with 0.
qint64 millisOfNumber(const QString &number)
{
    bool ok = false;
    const qint64 millis = number.toLongLong(&ok, 16);
    EXPECT_TRUE(ok) << number.toStdString();
    return millis;
}

// The installation's preferences in memory and the cloud switched off, as in local-only mode.
class OfferNumberGeneratorLocalTest : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        FirebaseBootstrap::resetForTests();
        // The test keeps its own handle on the backend, and each test gets a fresh one, so no last
        // millisecond carries over from an earlier test.
        backend = std::make_shared<MemoryPreferenceBackend>();
        PreferenceStore::replaceInstance(std::make_unique<PreferenceStore>(backend));
    }
    void TearDown() override
    {
        PreferenceStore::replaceInstance(nullptr);
        VirtualTimeTest::TearDown();
    }

    // The virtual clock counts microseconds, while offer numbers count whole milliseconds, so the
    // rest is cut off.
    qint64 nowMs() const { return clock->nowMicrosecondsSinceEpoch() / 1000; }

    std::shared_ptr<MemoryPreferenceBackend> backend;
};

// One company c1 with members of each kind, and a second company c2 whose member tries c1's
// counter; the counter's rules are in place.
class OfferNumberGeneratorCloudTest : public CloudDatabaseTest {
protected:
    void SetUp() override
    {
        CloudDatabaseTest::SetUp();
        auto module = std::make_shared<CloudServerModule>();
        // The rules go into the module before reopen() receives it. The address given here is the
        // one u3 carries in the seed; u3 has no role flag, so any right it has on the counter
        // comes from that address.
        OfferNumberCounterAccessRules::registerIn(*module, QStringLiteral("root@firma.test"));
        reopen(module);
        CloudWriteBatch seed;
        seedTwoCompanies(seed);
        seed.set("companies/c1/users/u1", {{"name", "Quoter"}, {"email", "a@x.com"}, {"companyId", "c1"}, {"isActive", true}, {"createQuotes", true}})
            .set("global_users/u3", {{"companyId", "c1"}, {"email", "root@firma.test"}, {"isActive", true}})
            .set("companies/c1/users/u3", {{"name", "Root"}, {"email", "root@firma.test"}, {"companyId", "c1"}, {"isActive", true}})
            .set("global_users/u4", {{"companyId", "c1"}, {"email", "d@x.com"}, {"isActive", true}})
            .set("companies/c1/users/u4", {{"name", "Workshop"}, {"email", "d@x.com"}, {"companyId", "c1"}, {"isActive", true}, {"approveOrders", true}})
            .set("global_users/u5", {{"companyId", "c1"}, {"email", "e@x.com"}, {"isActive", true}})
            .set("companies/c1/users/u5", {{"name", "Manager"}, {"email", "e@x.com"}, {"companyId", "c1"}, {"isActive", true}, {"isManager", true}});
        // The seed is committed through the admin handle, before any member of this fixture signs
        // in. Tests then start as u1, who may create quotes.
        run(admin->commit(seed));
        signInAs("u1");
    }

    // The failure code of the action done as that member; empty when it was allowed.
    QString outcomeAs(const QString &uid, const std::function<QCoro::Task<void>(CloudDatabase &)> &action)
    {
        // The sign-in isn't undone afterwards, so later calls on database run as the member named
        // last.
        signInAs(uid);
        return codeOf(action(*database));
    }

    qint64 storedLastMillis()
    {
        // Read through the admin handle, so the result doesn't depend on which member is signed in
        // or on what the rules let that member read.
        const CloudDocumentSnapshot snapshot = run(admin->get(kCounterPath));
        return snapshot.get(QStringLiteral("lastMillis")).toInteger();
    }
};

// Each round, both clients start an allocation before either finishes, so every round's two
// transactions read the same counter and one of them has to run again.
QCoro::Task<std::vector<QString>> allocateOnBoth(std::shared_ptr<CloudDatabase> first, std::shared_ptr<CloudDatabase> second, int rounds)
{
    std::vector<QString> numbers;
    const QString path = QString::fromLatin1(kCounterPath);
    for (int round = 0; round < rounds; ++round) {
        // Both tasks must exist before the first co_await. Awaiting the first one straight away
        // would run the allocations one after the other, and the two transactions would no longer
        // compete.
        auto fromFirst = OfferNumberGenerator::allocateInCloud(first, path);
        auto fromSecond = OfferNumberGenerator::allocateInCloud(second, path);
        const QString a = co_await fromFirst;
        const QString b = co_await fromSecond;
        numbers.push_back(a);
        numbers.push_back(b);
    }
    co_return numbers;
}

} // namespace

// The table covers no last value, a last value behind now, equal to now, ahead of now and
// negative. With now 1000 and last 5000 the result is 5001; with last -7 it stays 1000, because -6
// is below now.
TEST(OfferNumberGeneratorRuleTest, theNextMillisecondIsNowOrOneAfterTheLast)
{
    const qint64 max = std::numeric_limits<qint64>::max();
    const struct {
        qint64 now;
        std::optional<qint64> last;
        qint64 next;
    } cases[] = {
        {1000, std::nullopt, 1000}, {1000, 999, 1000}, {1000, 1000, 1001}, {1000, 5000, 5001}, {1000, -7, 1000}, {0, max - 1, max},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OfferNumberGenerator::nextMillis(c.now, c.last), c.next) << c.now << " " << c.last.value_or(-1);
    // The largest integer has no successor, so the call has to throw instead of overflowing. The
    // last table row, with max - 1, is the highest value that still works.
    EXPECT_ANY_THROW(OfferNumberGenerator::nextMillis(0, max));
}

TEST_F(OfferNumberGeneratorLocalTest, numbersOfOneMillisecondFollowEachOtherAndReadAsTheirTime)
{
    // The clock stands still until the test moves it, so start remains the current millisecond
    // through the first three numbers.
    const qint64 start = nowMs();
    const QString first = run(OfferNumberGenerator::generate());
    EXPECT_EQ(first, UnixMillisHex::encode()) << "an unused millisecond is the time itself";
    EXPECT_EQ(first, first.toUpper());
    EXPECT_EQ(millisOfNumber(run(OfferNumberGenerator::generate())), start + 1);
    EXPECT_EQ(millisOfNumber(run(OfferNumberGenerator::generate())), start + 2);
    // The preference holds the last number handed out, not the next free one: after start, start +
    // 1 and start + 2 it reads start + 2.
    EXPECT_EQ(PreferenceStore::instance().getInt(QString::fromLatin1(OfferNumberGenerator::kLastMillisPreference)), start + 2);

    // Ten milliseconds on, the clock is ahead of the stored start + 2 again, so the time itself is
    // used and the numbers from start + 3 to start + 9 are skipped.
    clock->advance(10ms);
    EXPECT_EQ(millisOfNumber(run(OfferNumberGenerator::generate())), start + 10);
    // A clock set back never reuses a number.
    clock->setNow(clock->nowUtc().addSecs(-3600));
    // The clock is now almost an hour behind the stored start + 10, so the stored value plus one
    // wins.
    EXPECT_EQ(millisOfNumber(run(OfferNumberGenerator::generate())), start + 11);
}

TEST_F(OfferNumberGeneratorLocalTest, anUnreadableStoredLastMillisecondStartsFromNow)
{
    // Stores text under the key whose value is otherwise an integer. The generator has to treat it
    // as no last value and neither throw nor fail the allocation.
    PreferenceStore::instance().setString(QString::fromLatin1(OfferNumberGenerator::kLastMillisPreference), QStringLiteral("x"));
    EXPECT_EQ(millisOfNumber(run(OfferNumberGenerator::generate())), nowMs());
}

TEST_F(OfferNumberGeneratorLocalTest, onlyAFulfilledRequestRaisedOnTheDetailPageRenumbersTheOffer)
{
    const Offer offer = ruleOffer([](Offer::Fields &f) {
        f.id = QStringLiteral("OLD");
        f.offerNumber = QStringLiteral("OLD");
        f.archiveEmailSentAt = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::LocalTime);
    });
    // Both requests are pending and differ only in the flag for the detail page, so that flag
    // alone decides the outcome here.
    const struct {
        const char *name;
        std::optional<DiscountRequest> request;
        bool renumbered;
    } cases[] = {
        {"no request", std::nullopt, false},
        {"raised while creating", ruleRequest("m-owner", "m-manager", DiscountRequestStatus::pending, false), false},
        {"raised on the detail page", ruleRequest("m-owner", "m-manager", DiscountRequestStatus::pending, true), true},
    };
    for (const auto &c : cases) {
        const Offer result = run(OfferDiscountFulfillmentRenumbering::applyIfNeeded(c.request, offer));
        if (!c.renumbered) {
            EXPECT_EQ(result, offer) << c.name;
            continue;
        }
        // Starting from the offer's own fields proves that nothing but the number and the archive
        // mail time changes; the id stays OLD. The expected number is the bare current time, which
        // also shows that the two earlier rows used up no number: otherwise this one would be a
        // millisecond later.
        Offer::Fields expected = offer.fields();
        expected.offerNumber = UnixMillisHex::encode();
        expected.archiveEmailSentAt = std::nullopt;
        EXPECT_EQ(result.fields(), expected) << c.name;
    }
}

TEST_F(OfferNumberGeneratorCloudTest, twoClientsAllocatingAtOnceNeverShareANumber)
{
    // The second connection has its own identity, the manager u5, while the fixture's database
    // stays signed in as u1. Both may raise the counter.
    auto second = backend->connect([this] { return signedIn(QStringLiteral("u5")); });
    const int each = 1000;
    const std::vector<QString> numbers = run(allocateOnBoth(database, second, each));
    ASSERT_EQ(numbers.size(), std::size_t(2 * each));
    const QSet<QString> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(distinct.size(), 2 * each);
    qint64 highest = 0;
    for (const QString &number : numbers)
        highest = std::max(highest, millisOfNumber(number));
    // The counter document keeps the highest number handed out, so it must agree with the largest
    // of the returned numbers after all the repeated transactions.
    EXPECT_EQ(storedLastMillis(), highest);
    // The clock stood still: the numbers are the 2,000 milliseconds from now on.
    EXPECT_EQ(highest, clock->nowMicrosecondsSinceEpoch() / 1000 + 2 * each - 1);
}

TEST_F(OfferNumberGeneratorCloudTest, aLaterClockAllocatesItsOwnTimeAndAFailedTransactionFailsTheCaller)
{
    const QString first = run(OfferNumberGenerator::allocateInCloud(database, QString::fromLatin1(kCounterPath)));
    // The counter holds the first number, which is now 1000 ms behind the clock, so the second
    // allocation takes the time itself and not the first number plus one.
    clock->advance(1000ms);
    EXPECT_EQ(run(OfferNumberGenerator::allocateInCloud(database, QString::fromLatin1(kCounterPath))), UnixMillisHex::encode());

    // Written as admin because the rules refuse text from a member. The allocation must raise the
    // type error to its caller and not start again from now, unlike the local generator with an
    // unreadable preference.
    run(admin->set(kCounterPath, {{"lastMillis", QStringLiteral("not a number")}}));
    EXPECT_THROW(run(OfferNumberGenerator::allocateInCloud(database, QString::fromLatin1(kCounterPath))), TypeError);

    signInAs("u4");
    // The counter still holds text, yet the result is the refusal: u4 may not even read the
    // counter, so its value is never looked at.
    EXPECT_EQ(codeOf(OfferNumberGenerator::allocateInCloud(database, QString::fromLatin1(kCounterPath))), QStringLiteral("permission-denied"));
    EXPECT_FALSE(first.isEmpty());
}

TEST_F(OfferNumberGeneratorCloudTest, theCounterIsOnlyRaisedAsAnIntegerByMembersWhoMakeOffers)
{
    // The starting value for the table below. Writes at or under 5000 are refused as not raising
    // it.
    run(admin->set(kCounterPath, {{"lastMillis", qint64(5000)}}));
    // A clock up to a day fast still allocates.
    const qint64 dayAhead = clock->nowMicrosecondsSinceEpoch() / 1000 + 86'400'000;
    // Builds an action that replaces the whole counter document with one value. The inner lambda
    // captures a copy because it runs later from the table, when this call's parameter is gone.
    const auto writeValue = [](CloudValue value) {
        return [value](CloudDatabase &db) { return db.set(QString::fromLatin1(kCounterPath), CloudMap{{QStringLiteral("lastMillis"), value}}); };
    };
    const struct {
        const char *name;
        const char *uid;
        std::function<QCoro::Task<void>(CloudDatabase &)> action;
        const char *code;
    } cases[] = {
        {"quoter reads", "u1", [](CloudDatabase &db) -> QCoro::Task<void> { auto r = db.get(QString::fromLatin1(kCounterPath)); co_await r; }, ""},
        {"workshop member reads", "u4", [](CloudDatabase &db) -> QCoro::Task<void> { auto r = db.get(QString::fromLatin1(kCounterPath)); co_await r; }, "permission-denied"},
        {"quoter lowers", "u1", writeValue(CloudValue(qint64(4000))), "permission-denied"},
        {"quoter keeps", "u1", writeValue(CloudValue(qint64(5000))), "permission-denied"},
        {"quoter writes a double", "u1", writeValue(CloudValue(6000.0)), "permission-denied"},
        {"quoter writes text", "u1", writeValue(CloudValue(QStringLiteral("6000"))), "permission-denied"},
        // Nowhere near the commit time: no number could ever come after it.
        {"quoter raises to the largest integer", "u1", writeValue(CloudValue(std::numeric_limits<qint64>::max())), "permission-denied"},
        {"quoter raises a day and a second past now", "u1", writeValue(CloudValue(dayAhead + 1000)), "permission-denied"},
        {"quoter adds a field", "u1",
         [](CloudDatabase &db) {
             // The value 7000 would be a valid raise, so only the extra field can be the reason
             // for the refusal.
             return db.set(QString::fromLatin1(kCounterPath), CloudMap{{QStringLiteral("lastMillis"), qint64(7000)}, {QStringLiteral("x"), true}});
         },
         "permission-denied"},
        {"workshop member raises", "u4", writeValue(CloudValue(qint64(6000))), "permission-denied"},
        {"member of another company raises", "u2", writeValue(CloudValue(qint64(6000))), "permission-denied"},
        {"quoter raises", "u1", writeValue(CloudValue(qint64(6000))), ""},
        {"manager raises", "u5", writeValue(CloudValue(qint64(6001))), ""},
        {"root by address raises", "u3", writeValue(CloudValue(qint64(6002))), ""},
        {"manager deletes", "u5", [](CloudDatabase &db) { return db.remove(QString::fromLatin1(kCounterPath)); }, "permission-denied"},
    };
    // The rows run in order against one document. The allowed writes must therefore climb, 6000,
    // 6001, 6002; moving one of them before a lower one would turn the lower one into a refusal.
    for (const auto &c : cases)
        EXPECT_EQ(outcomeAs(QString::fromLatin1(c.uid), c.action), QString::fromLatin1(c.code)) << c.name;
    // The last allowed write is still in place, so neither the refused writes nor the refused
    // delete left a trace.
    EXPECT_EQ(storedLastMillis(), 6002);
    // Exactly one day ahead is accepted, while the table refused a day and one second. This comes
    // last because it lifts the counter far above the small values used before.
    EXPECT_EQ(outcomeAs(QStringLiteral("u1"), writeValue(CloudValue(dayAhead))), QString());
}
