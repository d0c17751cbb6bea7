/*
 * Exercises the on-device store of discount requests, which is kept as one JSON object in text
 * form under a single preference key. Most tests build requests with localRequest, write them
 * through the repository or put raw text straight into the preferences, and then check query
 * results or the stored order. Coroutine calls are driven to their end by run, while watches need
 * a turn of the Qt event loop before they deliver. The company test builds its own repository with
 * a callback, because there the owner of the store changes between calls.
 */
#include "features/offers/models/discount_request_json.h"
#include "features/offers/repositories/local_discount_request_repository.h"
#include "platform/errors/format_error.h"
#include "platform/errors/type_error.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;
using quorvalin::test::run;

namespace {

using LS = DiscountRequestStatus;

// All requests fall at 09:00 in March 2024, so a higher day means a newer request and a test can
// steer the newest-first order with it. The value must be a real day of that month, since QDate
// would be invalid otherwise.
DiscountRequest localRequest(const char *id, const char *offerId, LS status, int day, const char *requester = "staff")
{
    DiscountRequest::Fields fields;
    fields.id = QLatin1String(id);
    fields.offerId = QLatin1String(offerId);
    fields.offerNumber = QStringLiteral("N-") + QLatin1String(offerId);
    // This title needs QStringLiteral: ş lies outside Latin-1, so QLatin1String would turn its
    // UTF-8 bytes into other characters. The ids are plain ASCII, where both give the same text.
    fields.customerTitle = QStringLiteral("Müşteri");
    fields.requestedByUserId = QLatin1String(requester);
    fields.assignedManagerUserId = QStringLiteral("boss");
    fields.status = status;
    fields.requestedAt = QDateTime(QDate(2024, 3, day), QTime(9, 0));
    // A closed request gets its closing time one day after the request, so one completed for day 3
    // closes on 4 March. Pending and cancelled requests get neither date.
    if (status == LS::completed)
        fields.completedAt = fields.requestedAt.addDays(1);
    if (status == LS::rejected)
        fields.rejectedAt = fields.requestedAt.addDays(1);
    return DiscountRequest(std::move(fields));
}

// Keeps the input order, so a comparison with a QStringList checks the sequence as well as the
// content.
QStringList localIds(const std::vector<DiscountRequest> &requests)
{
    QStringList ids;
    for (const DiscountRequest &request : requests)
        ids.append(request.id());
    return ids;
}

class LocalDiscountRequestRepositoryTest : public ::testing::Test {
protected:
    // Each save finishes before the next one starts, so new ids are stored in the order of the
    // vector.
    void store(const std::vector<DiscountRequest> &requests)
    {
        for (const DiscountRequest &request : requests)
            run(repository.saveRequest(request));
    }
    // loadAll gives the stored order, unlike getRequestsByOfferId, which sorts by request time.
    QStringList storedIds() const { return localIds(repository.loadAll()); }

    // Declared ahead of repository, which is given its address: members are built top down and
    // destroyed bottom up. GoogleTest creates a new fixture for each test, so no stored request
    // carries over.
    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    LocalDiscountRequestRepository repository{&preferences};
};

TEST_F(LocalDiscountRequestRepositoryTest, AnEntryUnderAnotherKeyIsFoundByItsIdAndNonObjectsAreSkipped)
{
    const QString stranger = QString::fromStdString(DiscountRequestJson::toJson(localRequest("r1", "o1", LS::pending, 1)).toJson().dump());
    preferences.setString(LocalDiscountRequestRepository::kPreferenceKey,
                          QStringLiteral("{\"old-key\": %1, \"junk\": 42, \"list\": [1, 2]}").arg(stranger));
    const std::optional<DiscountRequest> found = run(repository.getRequestById(QStringLiteral("r1")));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->offerId(), QStringLiteral("o1"));
    // The key in the stored object is no id; the lookup compares the id inside the entry.
    EXPECT_FALSE(run(repository.getRequestById(QStringLiteral("old-key"))));
    // A save writes it back under its own id.
    run(repository.saveRequest(*found));
    // Looks at the raw text, because a lookup by id cannot show under which key the entry is held.
    EXPECT_TRUE(preferences.getString(LocalDiscountRequestRepository::kPreferenceKey)->startsWith(QStringLiteral("{\"r1\"")));
}

TEST_F(LocalDiscountRequestRepositoryTest, StoredTextsThatAreNoObjectReadAsEmptyAndBrokenOnesFail)
{
    // The last three texts parse as JSON but are no objects, which sets them apart from "{not
    // json" below, where parsing itself fails.
    for (const char *empty : {"", "[]", "\"text\"", "null"}) {
        preferences.setString(LocalDiscountRequestRepository::kPreferenceKey, QLatin1String(empty));
        EXPECT_TRUE(run(repository.getRequestsByOfferId(QStringLiteral("o1"))).empty()) << empty;
    }
    preferences.setString(LocalDiscountRequestRepository::kPreferenceKey, QStringLiteral("{not json"));
    EXPECT_THROW(run(repository.getRequestById(QStringLiteral("r1"))), FormatError);
    // Nothing is repaired: the damaged text stays and a save fails too.
    EXPECT_THROW(run(repository.saveRequest(localRequest("r1", "o1", LS::pending, 1))), FormatError);
    EXPECT_EQ(preferences.getString(LocalDiscountRequestRepository::kPreferenceKey), QStringLiteral("{not json"));
    // Valid JSON this time, but the entry has nothing besides its id. Reading it as a request
    // fails with TypeError instead of FormatError, and that one entry makes the whole query fail.
    preferences.setString(LocalDiscountRequestRepository::kPreferenceKey, QStringLiteral("{\"r1\": {\"id\": \"r1\"}}"));
    EXPECT_THROW(run(repository.getPendingRequestByOfferId(QStringLiteral("o1"))), TypeError);
}

TEST_F(LocalDiscountRequestRepositoryTest, ListsByOfferNewestFirstAndFindsTheFirstPending)
{
    store({localRequest("a", "o1", LS::cancelled, 1), localRequest("b", "o2", LS::pending, 2), localRequest("c", "o1", LS::pending, 5),
           localRequest("d", "o1", LS::pending, 3)});
    // The requests of o1 were made on days 1, 5 and 3, which gives c, d, a; b belongs to o2.
    EXPECT_EQ(localIds(run(repository.getRequestsByOfferId(QStringLiteral("o1")))), (QStringList{"c", "d", "a"}));
    // Both c and d are pending for o1; the answer is the one that leads the newest-first list.
    EXPECT_EQ(run(repository.getPendingRequestByOfferId(QStringLiteral("o1")))->id(), QStringLiteral("c"));
    EXPECT_FALSE(run(repository.getPendingRequestByOfferId(QStringLiteral("o9"))));
    // Saving again keeps the place.
    run(repository.saveRequest(localRequest("a", "o1", LS::rejected, 1)));
    EXPECT_EQ(storedIds(), (QStringList{"a", "b", "c", "d"}));
}

TEST_F(LocalDiscountRequestRepositoryTest, ReplacementsKeepWhatTheyDoNotCover)
{
    store({localRequest("a", "o1", LS::cancelled, 1), localRequest("b", "o1", LS::pending, 2), localRequest("c", "o2", LS::completed, 3),
           localRequest("d", "o2", LS::pending, 4)});

    // Everything stored for o1 goes, whatever its status: cancelled a and pending b make way for
    // e, which lands at the end.
    run(repository.replaceRequestsForOfferId(QStringLiteral("o1"), {localRequest("e", "o1", LS::rejected, 5)}));
    EXPECT_EQ(storedIds(), (QStringList{"c", "d", "e"}));

    // Completed c also belongs to o2 but survives, as the status decides here along with the
    // offer.
    run(repository.clearPendingRequestsForOfferId(QStringLiteral("o2")));
    EXPECT_EQ(storedIds(), (QStringList{"c", "e"}));

    store({localRequest("f", "o3", LS::cancelled, 6)});
    // This replacement works across offers and leaves cancelled requests alone. Completed c and
    // rejected e go although g belongs to o4, while cancelled f stays.
    run(repository.replaceListBadgeRequests({localRequest("g", "o4", LS::pending, 7)}));
    EXPECT_EQ(storedIds(), (QStringList{"f", "g"}));
}

TEST_F(LocalDiscountRequestRepositoryTest, BadgesFollowTheRequesterFilter)
{
    store({localRequest("a", "o1", LS::pending, 1, "ayse"), localRequest("b", "o2", LS::completed, 2, "mehmet"),
           localRequest("c", "o3", LS::cancelled, 3, "ayse")});
    using B = DiscountRequestListBadgeStatus;
    // A completed request shows as accepted, and a cancelled one gives no badge, so o3 is missing.
    const DiscountRequestRepository::BadgeMap all{{"o1", B::pending}, {"o2", B::accepted}};
    EXPECT_EQ(run(repository.getDiscountRequestListBadgeByOfferId(std::nullopt)), all);
    // A null QString means no filter, just like nullopt, so the requests of both users count.
    EXPECT_EQ(run(repository.getDiscountRequestListBadgeByOfferId(QString())), all);
    EXPECT_EQ(run(repository.getDiscountRequestListBadgeByOfferId(QStringLiteral("ayse"))),
              (DiscountRequestRepository::BadgeMap{{"o1", B::pending}}));
}

TEST_F(LocalDiscountRequestRepositoryTest, ChangesStartedWithoutWaitingAreAllKept)
{
    store({localRequest("a", "o1", LS::cancelled, 1)});
    // Started one after another and awaited only afterwards, as the cloud watch does with its copy.
    auto first = repository.replaceListBadgeRequests({localRequest("b", "o1", LS::pending, 2)});
    auto second = repository.saveRequest(localRequest("c", "o2", LS::pending, 3));
    auto third = repository.replaceListBadgeRequests({localRequest("b", "o1", LS::pending, 2), localRequest("d", "o3", LS::rejected, 4)});
    auto fourth = repository.saveRequest(localRequest("e", "o4", LS::cancelled, 5));
    // The awaiting order differs from the starting order on purpose; the result has to follow the
    // starting order.
    run(std::move(fourth));
    run(std::move(second));
    run(std::move(first));
    run(std::move(third));
    // Step by step the store holds a, b, then a, b, c, then a, b, d as the third change drops
    // pending c, and finally e is added. Applied in awaiting order, e would come before b.
    EXPECT_EQ(storedIds(), (QStringList{"a", "b", "d", "e"}));
}

TEST_F(LocalDiscountRequestRepositoryTest, TheWatchDeliversOneMapAfterTheCallAndNothingOnceRemoved)
{
    store({localRequest("a", "o1", LS::rejected, 1)});
    // Both variables are captured by reference and declared before the registration, so they
    // outlive it.
    int deliveries = 0;
    DiscountRequestRepository::BadgeMap delivered;
    CloudListenerRegistration watching = repository.watchDiscountRequestListBadgeByOfferId(
        std::nullopt, [&](const DiscountRequestRepository::BadgeMap &badges) {
            ++deliveries;
            delivered = badges;
        },
        {});
    EXPECT_EQ(deliveries, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(deliveries, 1);
    EXPECT_EQ(delivered, (DiscountRequestRepository::BadgeMap{{"o1", DiscountRequestListBadgeStatus::rejected}}));

    CloudListenerRegistration removed = repository.watchDiscountRequestListBadgeByOfferId(
        std::nullopt, [&](const DiscountRequestRepository::BadgeMap &) { ++deliveries; }, {});
    // Removal comes before the event loop runs, so a delivery already due must be dropped. The
    // count staying at 1 also shows that the first watch sends no second map.
    removed.remove();
    QCoreApplication::processEvents();
    EXPECT_EQ(deliveries, 1);
}

TEST_F(LocalDiscountRequestRepositoryTest, TheWatchReportsAStoreThatDoesNotRead)
{
    // The watch call itself does not throw on the damaged text; the failure arrives later through
    // the second callback as a non-null exception_ptr.
    preferences.setString(LocalDiscountRequestRepository::kPreferenceKey, QStringLiteral("{broken"));
    bool failed = false;
    CloudListenerRegistration watching = repository.watchDiscountRequestListBadgeByOfferId(
        std::nullopt, [](const DiscountRequestRepository::BadgeMap &) { FAIL() << "no map expected"; },
        [&](std::exception_ptr failure) { failed = bool(failure); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(failed);
}

// Requests saved while one company was active never show up under another; a store kept before
// stores had owners belongs to the first company that reads it.
TEST(LocalDiscountRequestCompanyTest, TheStoredRequestsBelongToOneCompany)
{
    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    // Captured by reference, so an assignment changes what the repository is told on its next
    // call. It starts out empty, meaning no company is known.
    std::optional<QString> company;
    LocalDiscountRequestRepository repository{&preferences, [&company] { return company; }};

    run(repository.saveRequest(localRequest("old", "o1", LS::pending, 1)));
    company = QStringLiteral("c1");
    EXPECT_EQ(localIds(repository.loadAll()), (QStringList{"old"}));
    EXPECT_EQ(preferences.getString(LocalDiscountRequestRepository::kCompanyKey), "c1");

    company = QStringLiteral("c2");
    // The recorded owner is c1, so this query under c2 drops "old" before it answers.
    EXPECT_TRUE(run(repository.getRequestsByOfferId(QStringLiteral("o1"))).empty());
    run(repository.saveRequest(localRequest("new", "o2", LS::pending, 2)));
    EXPECT_EQ(localIds(repository.loadAll()), (QStringList{"new"}));

    // Without a known company nothing is cleared.
    company.reset();
    EXPECT_EQ(localIds(repository.loadAll()), (QStringList{"new"}));
    company = QStringLiteral("c1");
    // Reading without a company left c2 as the owner. Had the owner been lost, c1 would have taken
    // over "new" just as it took over "old".
    EXPECT_TRUE(repository.loadAll().empty());
}

} // namespace
