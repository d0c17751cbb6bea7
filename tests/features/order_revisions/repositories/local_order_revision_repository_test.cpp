/*
 * Exercises the revision store that keeps a company's revisions as one JSON object, keyed by
 * revision id, under a single preference key. Every save rewrites that text, so the tests look at
 * the raw entry as well as at decoded answers: what is replaced, what is kept and what is brought
 * up to date. Damage is handled at three levels: text that is not JSON fails the operation, JSON
 * that is no object counts as empty, and a single bad member is skipped but kept. Large copies are
 * decoded on a worker and have to give the same results as the direct read.
 */
#include "features/order_revisions/models/order_revision_json.h"
#include "features/order_revisions/repositories/local_order_revision_repository.h"
#include "platform/errors/format_error.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/order_revision_samples.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

class LocalOrderRevisionRepositoryTest : public VirtualTimeTest {
protected:
    // The preferences come first because the repository takes a bare pointer to them. The company
    // is read through a callback, so a test can switch companies by assigning the member, without
    // building a new repository.
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        preferences = std::make_unique<PreferenceStore>(std::make_shared<MemoryPreferenceBackend>());
        repository = std::make_unique<LocalOrderRevisionRepository>(preferences.get(), [this] { return company; });
    }

    // Puts any text under the store's own key, bypassing its encoder, to set up damaged or
    // outdated content.
    void store(const std::string &json) { preferences->setString(LocalOrderRevisionRepository::kPreferenceKey, QString::fromStdString(json)); }
    QString stored() const { return preferences->getString(LocalOrderRevisionRepository::kPreferenceKey).value_or(QString()); }
    void save(const OrderRevision &revision) { run(repository->saveRevision(revision)); }

    // Starts a watch, takes its first delivery and ends the watch on return. The registration is
    // declared after the variable its callback writes to, so it is destroyed first and cannot
    // leave a callback with a dangling reference.
    OrderRevisionBadgeSets watchOnce(const OrderRevisionReadScope &scope)
    {
        std::optional<OrderRevisionBadgeSets> delivered;
        const CloudListenerRegistration registration =
            repository->watchRevisionBadgeSets(scope, [&](const OrderRevisionBadgeSets &sets) { delivered = sets; }, {});
        // Never inside the call.
        EXPECT_FALSE(delivered.has_value());
        // One pass of the event loop is enough for a small copy. A large one is decoded on a
        // worker and needs a timed wait instead.
        QCoreApplication::processEvents();
        EXPECT_TRUE(delivered.has_value());
        // Falls back to empty sets because the expectation above does not stop the helper; reading
        // a missing value directly would throw.
        return delivered.value_or(OrderRevisionBadgeSets{});
    }

    // Declared ahead of the repository, as are the preferences, so both still exist when the
    // repository is destroyed.
    std::optional<QString> company = QStringLiteral("c1");
    std::unique_ptr<PreferenceStore> preferences;
    std::unique_ptr<LocalOrderRevisionRepository> repository;
};

QStringList localRevisionIds(const std::vector<OrderRevision> &revisions)
{
    QStringList ids;
    for (const OrderRevision &revision : revisions)
        ids.append(revision.id());
    return ids;
}

} // namespace

// A key that was never written is a normal start and not an error: reads come back empty and
// numbering begins at 1.
TEST_F(LocalOrderRevisionRepositoryTest, NothingStoredReadsAsNoRevisions)
{
    EXPECT_TRUE(run(repository->getRevisionsByOrderId("o1")).empty());
    EXPECT_EQ(run(repository->allocateNextRevisionNumber("o1")), 1);
    EXPECT_EQ(run(repository->getPendingRevisionByOrderId("o1")), std::nullopt);
    EXPECT_EQ(run(repository->getRevisionById("r1")), std::nullopt);
    EXPECT_EQ(run(repository->getRevisionBadgeSets(OrderRevisionReadScope::wholeCollection())), OrderRevisionBadgeSets{});
    EXPECT_TRUE(run(repository->getPendingRevisionOrderIds(OrderRevisionReadScope::wholeCollection())).isEmpty());
    EXPECT_EQ(watchOnce(OrderRevisionReadScope::wholeCollection()), OrderRevisionBadgeSets{});
}

TEST_F(LocalOrderRevisionRepositoryTest, AnOrdersRevisionsAreReadByNumberWithTheNewestPendingOne)
{
    // Saved as 3, 1, 2 with another order in between, so the answer below has to be both filtered
    // and sorted.
    save(sampleRevision("r3", "o1", 3, OrderRevisionStatus::pendingCustomerApproval));
    save(sampleRevision("r1", "o1", 1, OrderRevisionStatus::rejected));
    save(sampleRevision("other", "o2", 1, OrderRevisionStatus::cancelled));
    save(sampleRevision("r2", "o1", 2, OrderRevisionStatus::approved));
    EXPECT_EQ(localRevisionIds(run(repository->getRevisionsByOrderId("o1"))), (QStringList{"r1", "r2", "r3"}));
    // Numbers are counted per order: the highest for o1 is 3, which gives 4, while o2 has a single
    // revision and gets 2.
    EXPECT_EQ(run(repository->allocateNextRevisionNumber("o1")), 4);
    EXPECT_EQ(run(repository->allocateNextRevisionNumber("o2")), 2);
    EXPECT_EQ(run(repository->getPendingRevisionByOrderId("o1"))->id(), QStringLiteral("r3"));
    EXPECT_EQ(run(repository->getPendingRevisionByOrderId("o2")), std::nullopt);
    // Of two pending revisions the higher number wins.
    save(sampleRevision("r4", "o1", 4, OrderRevisionStatus::pendingOffer));
    // r3 is still pending as well, so the choice depends on the number and not on there being one
    // candidate.
    EXPECT_EQ(run(repository->getPendingRevisionByOrderId("o1"))->id(), QStringLiteral("r4"));
    // An order whose only revision is cancelled is revised but not pending.
    const OrderRevisionBadgeSets sets = run(repository->getRevisionBadgeSets(OrderRevisionReadScope::wholeCollection()));
    EXPECT_EQ(sets.pendingOrderIds, QSet<QString>{"o1"});
    EXPECT_EQ(sets.revisedOrderIds, (QSet<QString>{"o1", "o2"}));
    EXPECT_EQ(run(repository->getPendingRevisionOrderIds(OrderRevisionReadScope::wholeCollection())), QSet<QString>{"o1"});
    EXPECT_EQ(watchOnce(OrderRevisionReadScope::wholeCollection()), sets);
}

// A scope limits the badges in both directions: o1 is pending but not asked for, and o9 is asked
// for but has no revision, so neither appears.
TEST_F(LocalOrderRevisionRepositoryTest, BadgeReadsKeepToTheScopesOrders)
{
    save(sampleRevision("r1", "o1", 1, OrderRevisionStatus::pendingOffer));
    save(sampleRevision("r2", "o2", 1, OrderRevisionStatus::approved));
    save(sampleRevision("r3", "o3", 1, OrderRevisionStatus::pendingCustomerApproval));
    const OrderRevisionReadScope scope = OrderRevisionReadScope::ofOrders({"o2", "o3", "o9"});
    const OrderRevisionBadgeSets sets = run(repository->getRevisionBadgeSets(scope));
    EXPECT_EQ(sets.pendingOrderIds, QSet<QString>{"o3"});
    EXPECT_EQ(sets.revisedOrderIds, (QSet<QString>{"o2", "o3"}));
    EXPECT_EQ(run(repository->getPendingRevisionOrderIds(scope)), QSet<QString>{"o3"});
    EXPECT_EQ(watchOnce(scope), sets);
    // A default scope means no orders, not every order.
    EXPECT_EQ(run(repository->getRevisionBadgeSets(OrderRevisionReadScope())), OrderRevisionBadgeSets{});
}

// The id is the key of the stored object, so saving it again overwrites the entry and cannot
// create a second one.
TEST_F(LocalOrderRevisionRepositoryTest, ASecondSaveOfAnIdReplacesTheFirst)
{
    save(sampleRevision("r1", "o1", 1));
    save(sampleRevision("r1", "o1", 1, OrderRevisionStatus::rejected, [](OrderRevision::Fields &f) { f.rejectionReason = "late"; }));
    const std::vector<OrderRevision> revisions = run(repository->getRevisionsByOrderId("o1"));
    ASSERT_EQ(revisions.size(), 1u);
    EXPECT_EQ(revisions[0].status(), OrderRevisionStatus::rejected);
    // The entry is one object keyed by id holding each revision's stored form.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(stored().toStdString());
    ASSERT_TRUE(json.is_object());
    EXPECT_EQ(json.size(), 1u);
    // Compares the raw member with the encoder's own output, which shows that nothing is wrapped
    // around it or added to it.
    EXPECT_EQ(CloudMap::fromJson(json.at("r1")), OrderRevisionJson::toJson(revisions[0]));
}

TEST_F(LocalOrderRevisionRepositoryTest, TheCostIsUpdatedOnlyForAKnownRevisionAndZeroIsLeftOut)
{
    save(sampleRevision("r1", "o1", 1));
    run(repository->updateOperationalCostInclVat("r1", 750.5));
    EXPECT_EQ(run(repository->getRevisionById("r1"))->operationalCostInclVat(), 750.5);
    run(repository->updateOperationalCostInclVat("r1", 0));
    EXPECT_EQ(run(repository->getRevisionById("r1"))->operationalCostInclVat(), 0.0);
    // Zero is stored by leaving the key out. The raw text has to be checked, because the decoded
    // cost is 0.0 either way.
    EXPECT_FALSE(stored().contains(QStringLiteral("operationalCostInclVat")));
    const QString before = stored();
    // An unknown id is ignored without an error, and the text stays the same character for
    // character. This differs from the cloud store, where a missing document is reported as
    // not-found.
    run(repository->updateOperationalCostInclVat("unknown", 10));
    EXPECT_EQ(stored(), before);
}

// Apart from the empty text, these all parse as JSON but are no object keyed by id. They count as
// an empty store, even the array holding something like a revision.
TEST_F(LocalOrderRevisionRepositoryTest, StoredTextsThatAreNoObjectReadAsNoRevisions)
{
    for (const std::string text : {"", "[]", "[{\"id\":\"r1\"}]", "42", "\"text\"", "null"}) {
        SCOPED_TRACE(text);
        store(text);
        EXPECT_TRUE(run(repository->getRevisionsByOrderId("o1")).empty());
        EXPECT_EQ(run(repository->getRevisionBadgeSets(OrderRevisionReadScope::wholeCollection())), OrderRevisionBadgeSets{});
    }
    // A save then writes an object.
    save(sampleRevision("r1", "o1", 1));
    // The text before this save was the last one of the loop, "null", so the save can start from
    // content of the wrong shape.
    EXPECT_EQ(localRevisionIds(run(repository->getRevisionsByOrderId("o1"))), QStringList{"r1"});
}

// Unparsable text may still hold revisions, so it is not treated as empty. Writes have to fail
// too: a save that started from nothing would replace the text and lose whatever was in it.
TEST_F(LocalOrderRevisionRepositoryTest, TextThatIsNotJsonFailsEveryOperationAndIsKept)
{
    store("{not json");
    EXPECT_THROW(run(repository->getRevisionById("r1")), FormatError);
    EXPECT_THROW(run(repository->getRevisionsByOrderId("o1")), FormatError);
    EXPECT_THROW(run(repository->getPendingRevisionByOrderId("o1")), FormatError);
    EXPECT_THROW(run(repository->getPendingRevisionOrderIds(OrderRevisionReadScope::wholeCollection())), FormatError);
    EXPECT_THROW(run(repository->getRevisionBadgeSets(OrderRevisionReadScope::wholeCollection())), FormatError);
    EXPECT_THROW(run(repository->allocateNextRevisionNumber("o1")), FormatError);
    EXPECT_THROW(run(repository->saveRevision(sampleRevision("r1", "o1", 1))), FormatError);
    EXPECT_THROW(run(repository->updateOperationalCostInclVat("r1", 5)), FormatError);
    EXPECT_EQ(stored(), QStringLiteral("{not json"));
    // The watch does not throw from the call. It reports the same failure through its error
    // callback once events are processed.
    std::exception_ptr failure;
    const CloudListenerRegistration registration = repository->watchRevisionBadgeSets(
        OrderRevisionReadScope::wholeCollection(), [](const OrderRevisionBadgeSets &) { ADD_FAILURE() << "sets"; },
        [&](std::exception_ptr error) { failure = error; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(failure);
}

TEST_F(LocalOrderRevisionRepositoryTest, AMemberThatDoesNotReadIsLeftOutNamedAndKept)
{
    save(sampleRevision("r1", "o1", 1, OrderRevisionStatus::pendingOffer));
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(stored().toStdString());
    // The revision number is text where a number belongs, so this member fails to decode while the
    // object around it is still sound.
    json["broken"] = {{"id", "broken"}, {"orderId", "o2"}, {"revisionNumber", "one"}};
    json["note"] = "not a revision";
    store(json.dump());
    DebugLogCapture log;
    const OrderRevisionBadgeSets sets = run(repository->getRevisionBadgeSets(OrderRevisionReadScope::wholeCollection()));
    // o2 is missing because its only revision is the damaged one; r1 is unaffected.
    EXPECT_EQ(sets.revisedOrderIds, QSet<QString>{"o1"});
    EXPECT_EQ(log.lines().filter(QStringLiteral("broken")).size(), 1) << log.lines().join('\n').toStdString();
    // Another revision's save keeps the damaged member as it was.
    save(sampleRevision("r2", "o3", 1));
    const nlohmann::ordered_json after = nlohmann::ordered_json::parse(stored().toStdString());
    // Saving r2 rewrites the entire text, so a member that could not be decoded has to be carried
    // over as raw JSON. Writing back just the decoded revisions would delete it.
    EXPECT_EQ(after.at("broken"), json.at("broken"));
    EXPECT_EQ(localRevisionIds(run(repository->getRevisionsByOrderId("o3"))), QStringList{"r2"});
}

// A copy of this size is decoded on a worker: the answers, their order, the member left out and
// the failure of text that is not JSON must be those of the read on this thread.
TEST_F(LocalOrderRevisionRepositoryTest, ALargeCopyReadsTheSameOffTheUiThread)
{
    // Five statuses against three revisions per order, so the mix of pending and settled revisions
    // varies from order to order.
    constexpr OrderRevisionStatus statuses[] = {OrderRevisionStatus::pendingOffer, OrderRevisionStatus::approved,
                                                OrderRevisionStatus::pendingCustomerApproval, OrderRevisionStatus::rejected,
                                                OrderRevisionStatus::cancelled};
    std::vector<OrderRevision> saved;
    // Fifty orders, o0 to o49, with three revisions each, and ids that count down. For example, i
    // = 7 gives r142 of o2 with number 2 and status pendingCustomerApproval.
    for (int i = 0; i < 150; ++i)
        saved.push_back(sampleRevision(QStringLiteral("r%1").arg(149 - i), QStringLiteral("o%1").arg(i / 3), i % 3 + 1, statuses[i % 5]));
    repository->storeNow(saved);
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(stored().toStdString());
    json["broken"] = {{"id", "broken"}, {"orderId", "o2"}, {"revisionNumber", "one"}};
    store(json.dump());
    // Guards the premise of the test: if the samples ever shrank below this size, the worker path
    // would go untested while everything still passed.
    ASSERT_GT(stored().size(), 16 * 1024) << "small enough to be decoded inline";

    DebugLogCapture log;
    // The direct read serves as the reference: it has the 150 saved revisions without the damaged
    // member, whose line is logged once.
    const std::map<QString, OrderRevision> here = repository->readAll();
    ASSERT_EQ(here.size(), saved.size());
    EXPECT_EQ(log.lines().filter(QStringLiteral("broken")).size(), 1);
    log.clear();
    const std::map<QString, OrderRevision> offThread = run(repository->readAllOffUiThread());
    // Comparing with both end iterators also catches a difference in length, and the order of the
    // entries counts.
    EXPECT_TRUE(std::equal(here.begin(), here.end(), offThread.begin(), offThread.end()));
    // The worker's complaint must still reach the log, and only once.
    EXPECT_EQ(log.lines().filter(QStringLiteral("broken")).size(), 1) << log.lines().join('\n').toStdString();

    std::vector<OrderRevision> values;
    for (const auto &[id, revision] : here)
        values.push_back(revision);
    // The expected sets come from the directly read values through the same scope, so this
    // compares the two ways of reading and not the badge rules themselves.
    for (const OrderRevisionReadScope &scope : {OrderRevisionReadScope::wholeCollection(), OrderRevisionReadScope::ofOrders({"o0", "o7", "o40"})}) {
        const OrderRevisionBadgeSets expected = scope.badgeSetsOf(values);
        EXPECT_EQ(run(repository->getRevisionBadgeSets(scope)), expected);
        EXPECT_EQ(run(repository->getPendingRevisionOrderIds(scope)), expected.pendingOrderIds);
        std::optional<OrderRevisionBadgeSets> delivered;
        const CloudListenerRegistration registration =
            repository->watchRevisionBadgeSets(scope, [&](const OrderRevisionBadgeSets &sets) { delivered = sets; }, {});
        // Waits up to five seconds, because the delivery depends on a worker and not on a single
        // pass of the event loop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return delivered.has_value(); }, 5000));
        EXPECT_EQ(delivered, std::optional<OrderRevisionBadgeSets>(expected));
    }
    // Makes sure the comparisons above were not merely between empty sets.
    EXPECT_FALSE(run(repository->getPendingRevisionOrderIds(OrderRevisionReadScope::wholeCollection())).isEmpty());

    // A watch ended before its copy is read hands out nothing. (Ending it while the worker
    // decodes cannot be timed from here: a worker that has already finished when the read
    // awaits it delivers at once.)
    bool called = false;
    {
        // The registration dies at the closing brace, before the event loop has run, and that ends
        // the watch. Both callbacks set the flag, so an error would be noticed as well.
        const CloudListenerRegistration ended = repository->watchRevisionBadgeSets(
            OrderRevisionReadScope::wholeCollection(), [&](const OrderRevisionBadgeSets &) { called = true; },
            [&](std::exception_ptr) { called = true; });
    }
    // Keeps handling events for a while, so that a late delivery would have time to set the flag.
    QTest::qWait(50);
    EXPECT_FALSE(called);

    // The decoding failure keeps its own type across the worker.
    store("{" + std::string(20 * 1024, ' ') + "not json");
    // The 20 KiB of spaces lift the text over the size asserted above, so the parse fails on the
    // worker and not on this thread.
    EXPECT_THROW(run(repository->readAllOffUiThread()), FormatError);
    EXPECT_THROW(run(repository->getRevisionBadgeSets(OrderRevisionReadScope::wholeCollection())), FormatError);
    std::exception_ptr failure;
    const CloudListenerRegistration failing = repository->watchRevisionBadgeSets(
        OrderRevisionReadScope::wholeCollection(), [](const OrderRevisionBadgeSets &) { ADD_FAILURE() << "sets"; },
        [&](std::exception_ptr error) { failure = error; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(failure); }, 5000));
    // Rethrown to check the type: the watch passes on the original FormatError, not a general
    // error.
    EXPECT_THROW(std::rethrow_exception(failure), FormatError);
}

// Old names are understood when read and replaced at the next write, even when that write saves
// another revision. A readable member is encoded anew, unlike a damaged one, which is kept as it
// was.
TEST_F(LocalOrderRevisionRepositoryTest, RetiredFormsAreWrittenBackInTodaysForm)
{
    CloudMap old = OrderRevisionJson::toJson(sampleRevision("r1", "o1", 1, OrderRevisionStatus::pendingOffer));
    // Builds the old form out of today's: a status name no longer written, and a user id under a
    // field name no longer written.
    old.insert("status", "pendingCommercial");
    old.insert("technicalApprovedByUserId", "u-tech");
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["r1"] = old.toJson();
    store(json.dump());
    save(sampleRevision("r2", "o2", 1));
    EXPECT_FALSE(stored().contains(QStringLiteral("technicalApprovedByUserId")));
    EXPECT_FALSE(stored().contains(QStringLiteral("pendingCommercial")));
    // The value survives the renaming: the id stored under the old name is now read as the user
    // who created the offer.
    EXPECT_EQ(run(repository->getRevisionById("r1"))->offerCreatedByUserId(), QStringLiteral("u-tech"));
}

TEST_F(LocalOrderRevisionRepositoryTest, SavesWhoseWaitsInterleaveKeepBothChanges)
{
    // Both saves exist before either is run to its end, and they are finished in reverse order. A
    // save that held on to a copy read before its wait would write back a text without the other's
    // revision.
    auto first = repository->saveRevision(sampleRevision("r1", "o1", 1));
    auto second = repository->saveRevision(sampleRevision("r2", "o2", 1));
    run(std::move(second));
    run(std::move(first));
    const std::map<QString, OrderRevision> all = repository->readAll();
    EXPECT_EQ(all.size(), 2u);
}

// The preference key is the same for every company, so content left by another one has to be
// dropped before it is read or added to.
TEST_F(LocalOrderRevisionRepositoryTest, AnotherCompanysRevisionsAreClearedBeforeUse)
{
    save(sampleRevision("r1", "o1", 1));
    company = QStringLiteral("c2");
    EXPECT_TRUE(run(repository->getRevisionsByOrderId("o1")).empty());
    save(sampleRevision("r2", "o1", 1));
    company = QStringLiteral("c1");
    // Returning to c1 shows neither the revision of c2 nor the earlier r1: switching clears the
    // entry and does not set it aside for later.
    EXPECT_TRUE(run(repository->getRevisionsByOrderId("o1")).empty());
}
