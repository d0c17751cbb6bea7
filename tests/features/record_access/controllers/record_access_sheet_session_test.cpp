/*
 * Tests the session behind the access sheet, from loading the members through editing the grant
 * list to writing it back. The order of calls matters: ensureLoaded() starts the load, and until
 * isLoading() turns false, edits and saves have no effect. The fixture's fakes stand in for the
 * member store and the records, and its callbacks collect saved lists and load failures. Gates on
 * the fakes hold a load or a write halfway, so tests can inspect the state in between or destroy
 * the session there. The last test covers building the configuration from a QML map.
 */
#include "features/auth/root_user_email_scope.h"
#include "features/record_access/controllers/record_access_controller.h"
#include "features/record_access/controllers/record_access_sheet_session.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/argument_error.h"
#include "platform/errors/state_error.h"
#include "support/coded_outcome.h"
#include "support/coroutines.h"
#include "support/record_access_fakes.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

using namespace quorvalin;
using quorvalin::test::run;

namespace {

AppUser sheetMember(const QString &id, const AppUserChanges &flags = {})
{
    return AppUser(id, QStringLiteral("Member ") + id, id + QStringLiteral("@firma.test")).copyWith(flags);
}

QStringList sheetRowIds(const QVariantList &rows)
{
    QStringList ids;
    for (const QVariant &row : rows)
        ids.append(row.toMap().value(QStringLiteral("id")).toString());
    return ids;
}

// Sessions over fake members and records: u1 usually created the record; u2 works on offers,
// u3 on orders, u4 on both; the manager, the root user and a see-all member see it anyway.
class RecordAccessSheetSessionTest : public ::testing::Test {
protected:
    std::unique_ptr<RecordAccessSheetSession> open(RecordAccessTarget target, std::optional<QString> creator, QStringList granted,
                                                   std::optional<QString> linkedOfferId = std::nullopt)
    {
        // The record ids "S" and "o1" reappear in the expected write strings, such as "offer S:
        // u2". Each call of the saved callback appends one comma-joined entry, so the size of
        // savedLists is also the number of calls.
        RecordAccessSheetConfig config(target, target == RecordAccessTarget::Offer ? QStringLiteral("S") : QStringLiteral("o1"),
                                       std::move(creator), std::move(granted), std::move(linkedOfferId),
                                       [this](const QStringList &written) { savedLists.append(written.join(u',')); });
        // Both callbacks capture the fixture, and the session gets pointers to its fakes, so the
        // fixture has to outlive the work a session starts. Tests that close a gate therefore open
        // it and wait before they end.
        return std::make_unique<RecordAccessSheetSession>(std::move(config), &members, &records.service,
                                                          [this](std::exception_ptr failure) { loadFailures.push_back(failure); });
    }

    // Opens a session and waits for its members.
    std::unique_ptr<RecordAccessSheetSession> openLoaded(RecordAccessTarget target, std::optional<QString> creator, QStringList granted,
                                                         std::optional<QString> linkedOfferId = std::nullopt)
    {
        std::unique_ptr<RecordAccessSheetSession> session = open(target, std::move(creator), std::move(granted), std::move(linkedOfferId));
        session->ensureLoaded();
        // ASSERT_TRUE returns without a value and would not compile in a function that returns the
        // session. A timeout is therefore recorded as a failure, and the caller still gets a
        // session that is loading.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !session->isLoading(); }, 5000));
        return session;
    }

    test::RootUserEmailScope rootScope{QStringLiteral("root@firma.test")};
    test::RecordAccessFakeMembers members;
    test::RecordAccessFakeRecords records;
    QStringList savedLists;
    std::vector<std::exception_ptr> loadFailures;

    void SetUp() override
    {
        // Eligible rows are expected in this order. The member seesAll may create quotes but is
        // never expected among them, because viewAllRecords already gives access. u1 carries both
        // flags, so it becomes eligible for either target as soon as it is not the creator.
        members.members = {
            sheetMember("u1", {.createQuotes = true, .createOrders = true}),
            sheetMember("u2", {.createQuotes = true}),
            sheetMember("manager", {.isManager = true}),
            sheetMember("u3", {.createOrders = true}),
            sheetMember("root", {.isRoot = true}),
            sheetMember("seesAll", {.viewAllRecords = true, .createQuotes = true}),
            sheetMember("u4", {.createQuotes = true, .createOrders = true}),
        };
    }
};

} // namespace

TEST_F(RecordAccessSheetSessionTest, LoadsTheMembersOnceHoweverOftenItIsAsked)
{
    // The gate is closed before the load starts, so the repeated calls below meet a load that is
    // still running.
    members.gate.close();
    std::unique_ptr<RecordAccessSheetSession> session = open(RecordAccessTarget::Offer, "u1", {"u2"});
    QSignalSpy changed(session.get(), &RecordAccessSheetSession::changed);
    // isLoading() is already true before any load was asked for: it means that the members are not
    // there yet. isLoadStarted() tells whether ensureLoaded() has been called.
    EXPECT_TRUE(session->isLoading());
    EXPECT_FALSE(session->isLoadStarted());

    session->ensureLoaded();
    session->ensureLoaded();
    // Waiting for the counter keeps the test independent of whether the load reaches the store
    // inside ensureLoaded() or later from the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return members.loads == 1; }, 5000));
    session->ensureLoaded();
    EXPECT_TRUE(session->isLoading());
    EXPECT_EQ(session->controller(), nullptr);
    EXPECT_TRUE(sheetRowIds(session->grantedRows()).isEmpty());

    members.gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session->isLoading(); }, 5000));
    // Calls after the load has ended must not start another one either, so the counter stays at 1.
    session->ensureLoaded();
    EXPECT_EQ(members.loads, 1);
    ASSERT_NE(session->controller(), nullptr);
    EXPECT_EQ(sheetRowIds(session->grantedRows()), QStringList{"u2"});
    EXPECT_GE(changed.count(), 2); // load started, members loaded
    EXPECT_TRUE(loadFailures.empty());
}

TEST_F(RecordAccessSheetSessionTest, TheRowsShowTheCreatorAndTheKnownGrantedMembersOrTheEmptyText)
{
    // A granted row needs just a known member, while an eligible row also needs the flag for the
    // target: u3, who works on orders, keeps a row on an offer but is not offered there. The empty
    // text depends on visible rows, not on the raw list, so granting just "gone2" and "x" without
    // a known creator still shows it. With u1 as creator and u2 and u4 granted, no candidate for
    // an offer is left.
    const struct {
        const char *name;
        RecordAccessTarget target;
        std::optional<QString> creator;
        QStringList granted;
        bool hasCreator;
        QStringList grantedRows;
        bool emptyText;
        QStringList eligible;
    } cases[] = {
        {"creator and two granted", RecordAccessTarget::Offer, "u1", {"u2", "u3"}, true, {"u2", "u3"}, false, {"u4"}},
        {"creator only", RecordAccessTarget::Offer, "u1", {}, true, {}, false, {"u2", "u4"}},
        {"nobody left to add", RecordAccessTarget::Offer, "u1", {"u2", "u4"}, true, {"u2", "u4"}, false, {}},
        // The picker compares the creator id as stored; only the creator's row trims it.
        {"creator with blanks", RecordAccessTarget::Offer, " u1 ", {}, true, {}, false, {"u1", "u2", "u4"}},
        {"creator no longer a member", RecordAccessTarget::Offer, "gone", {}, false, {}, true, {"u1", "u2", "u4"}},
        {"no creator", RecordAccessTarget::Order, std::nullopt, {}, false, {}, true, {"u1", "u3", "u4"}},
        {"only unknown ids granted", RecordAccessTarget::Order, "gone", {"gone2", "x"}, false, {}, true, {"u1", "u3", "u4"}},
        {"unknown ids have no row", RecordAccessTarget::Order, "u1", {"gone", "u3"}, true, {"u3"}, false, {"u4"}},
        {"order target offers order members", RecordAccessTarget::Order, "u2", {}, true, {}, false, {"u1", "u3", "u4"}},
    };
    for (const auto &c : cases) {
        std::unique_ptr<RecordAccessSheetSession> session = openLoaded(c.target, c.creator, c.granted);
        EXPECT_EQ(session->hasCreator(), c.hasCreator) << c.name;
        // Without a known creator the row is an empty map, whose missing "id" reads as an empty
        // string. For " u1 " the row carries "u1".
        EXPECT_EQ(session->creatorRow().value(QStringLiteral("id")).toString(),
                  c.hasCreator ? c.creator.value_or(QString()).trimmed() : QString())
            << c.name;
        EXPECT_EQ(sheetRowIds(session->grantedRows()), c.grantedRows) << c.name;
        EXPECT_EQ(session->showsEmptyText(), c.emptyText) << c.name;
        EXPECT_EQ(sheetRowIds(session->eligibleRows()), c.eligible) << c.name;
        EXPECT_EQ(session->canAddUser(), !c.eligible.isEmpty()) << c.name;
        // The raw list keeps ids that have no row, so opening the sheet alone never drops a grant.
        EXPECT_EQ(session->grantedIds(), c.granted) << c.name;
    }
}

TEST_F(RecordAccessSheetSessionTest, ARowCarriesTheMembersNameAndEmail)
{
    std::unique_ptr<RecordAccessSheetSession> session = openLoaded(RecordAccessTarget::Offer, "u1", {"u2"});

    // value(0) yields an invalid QVariant if there is no row, so a missing row fails the
    // expectations below instead of hitting an out-of-range index.
    const QVariantMap granted = session->grantedRows().value(0).toMap();
    EXPECT_EQ(granted.value("id").toString(), "u2");
    EXPECT_EQ(granted.value("name").toString(), "Member u2");
    EXPECT_EQ(granted.value("email").toString(), "u2@firma.test");
    EXPECT_EQ(session->creatorRow().value("name").toString(), "Member u1");
}

TEST_F(RecordAccessSheetSessionTest, BeforeTheMembersArriveNothingCanBeAddedOrSaved)
{
    members.gate.close();
    std::unique_ptr<RecordAccessSheetSession> session = open(RecordAccessTarget::Offer, "u1", {"u2"});
    session->ensureLoaded();

    EXPECT_FALSE(session->canAddUser());
    // No row is visible yet, but the empty text must wait for the members; otherwise a sheet that
    // is still loading would look like a record shared with nobody.
    EXPECT_FALSE(session->showsEmptyText());
    EXPECT_FALSE(session->hasCreator());
    session->grantUser("u3");
    EXPECT_EQ(session->grantedIds(), QStringList{"u2"});
    // A save before the members arrive ends with an empty optional instead of an error, and
    // neither the records nor the opener hear of it.
    EXPECT_EQ(run(session->save()), std::nullopt);
    EXPECT_TRUE(records.writes.isEmpty());
    EXPECT_TRUE(savedLists.isEmpty());
    // The held load is let through and awaited here, so it does not resume after the fakes it uses
    // are gone.
    members.gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session->isLoading(); }, 5000));
}

TEST_F(RecordAccessSheetSessionTest, GrantsAndRemovalsChangeTheRowsAndNotify)
{
    std::unique_ptr<RecordAccessSheetSession> session = openLoaded(RecordAccessTarget::Order, "u1", {"gone"});
    // The spies are created after loading, so the counts below cover the edits alone.
    QSignalSpy changed(session.get(), &RecordAccessSheetSession::changed);
    QSignalSpy rowsChanged(session.get(), &RecordAccessSheetSession::rowsChanged);

    session->grantUser("u3");
    EXPECT_EQ(session->grantedIds(), (QStringList{"gone", "u3"}));
    EXPECT_EQ(sheetRowIds(session->grantedRows()), QStringList{"u3"});
    EXPECT_EQ(sheetRowIds(session->eligibleRows()), QStringList{"u4"});
    EXPECT_EQ(rowsChanged.count(), 1);
    EXPECT_EQ(changed.count(), 1);

    // Neither a member who sees it anyway nor an unknown id is granted; nothing notifies.
    session->grantUser("manager");
    session->grantUser("nobody");
    // u2 is a member but was never granted here, so there is nothing to revoke and nothing to
    // notify.
    session->revokeUser("u2");
    EXPECT_EQ(changed.count(), 1);

    session->revokeUser("u3");
    EXPECT_EQ(session->grantedIds(), QStringList{"gone"});
    EXPECT_TRUE(session->grantedRows().isEmpty());
    // u3 becomes eligible again ahead of u4, in member order.
    EXPECT_EQ(sheetRowIds(session->eligibleRows()), (QStringList{"u3", "u4"}));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(RecordAccessSheetSessionTest, ThePickerOpensAndClosesWithOneNotificationPerChange)
{
    std::unique_ptr<RecordAccessSheetSession> session = openLoaded(RecordAccessTarget::Offer, "u1", {});
    QSignalSpy changed(session.get(), &RecordAccessSheetSession::changed);

    EXPECT_EQ(session->mode(), RecordAccessSheetMode::Manage);
    session->openUserPicker();
    // Repeating a call finds the mode already set. Four calls make two changes, hence two
    // notifications at the end.
    session->openUserPicker();
    EXPECT_EQ(session->mode(), RecordAccessSheetMode::PickUser);
    session->closeUserPicker();
    session->closeUserPicker();
    EXPECT_EQ(session->mode(), RecordAccessSheetMode::Manage);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(RecordAccessSheetSessionTest, SavingWritesTheWorkingListWithUnknownIdsAndHandsItToTheOpener)
{
    // A linked offer id matters just for an order: the order is written first and then its offer,
    // both with the same list. With an offer target the id "ignored" produces no second write.
    const struct {
        const char *name;
        RecordAccessTarget target;
        std::optional<QString> linkedOfferId;
        QStringList writes;
    } cases[] = {
        {"offer", RecordAccessTarget::Offer, "ignored", {"offer S: gone,u2,u4"}},
        {"order and its offer", RecordAccessTarget::Order, "A", {"order o1: gone,u2,u4", "offer A: gone,u2,u4"}},
    };
    for (const auto &c : cases) {
        // The fakes and savedLists belong to the fixture and outlive each pass, so the entries of
        // the previous case must be cleared.
        records.writes.clear();
        savedLists.clear();
        std::unique_ptr<RecordAccessSheetSession> session = openLoaded(c.target, "u1", {"gone", "u2"}, c.linkedOfferId);
        session->grantUser("u4");

        const std::optional<QStringList> saved = run(session->save());

        EXPECT_EQ(saved, (QStringList{"gone", "u2", "u4"})) << c.name;
        EXPECT_EQ(records.writes, c.writes) << c.name;
        EXPECT_EQ(savedLists, QStringList{"gone,u2,u4"}) << c.name;
        EXPECT_FALSE(session->isSaving()) << c.name;
    }
}

TEST_F(RecordAccessSheetSessionTest, ARemovalThenSaveWritesTheListWithoutThatMember)
{
    std::unique_ptr<RecordAccessSheetSession> session = openLoaded(RecordAccessTarget::Offer, "u1", {"u2", "gone"});
    // Just u2 leaves the list; "gone" has no row but is still part of what gets written.
    session->revokeUser("u2");

    EXPECT_EQ(run(session->save()), QStringList{"gone"});
    EXPECT_EQ(records.writes, QStringList{"offer S: gone"});
    EXPECT_EQ(savedLists, QStringList{"gone"});
}

TEST_F(RecordAccessSheetSessionTest, ASecondSaveWhileOneRunsWritesNothing)
{
    std::unique_ptr<RecordAccessSheetSession> session = openLoaded(RecordAccessTarget::Offer, "u1", {});
    session->grantUser("u2");
    // The gate closes after loading and granting, so that it holds the write and leaves the save
    // unfinished while the second one is tried.
    records.gate.close();
    QSignalSpy changed(session.get(), &RecordAccessSheetSession::changed);

    // The outer optional tells whether the save has ended, the inner one is its result. A single
    // optional could not tell a running save from one that returned nothing.
    std::optional<std::optional<QStringList>> first;
    // The captured references live in the lambda object and not in the coroutine frame, so the
    // lambda needs a name and must live until the coroutine has finished.
    auto firstSave = [&]() -> QCoro::Task<void> {
        auto saving = session->save();
        first = co_await saving;
    };
    auto running = firstSave();
    // A QCoro task runs at once up to its first suspension, so the session is already saving when
    // firstSave() returns.
    EXPECT_TRUE(session->isSaving());
    EXPECT_FALSE(session->canAddUser());
    EXPECT_EQ(changed.count(), 1);

    // The second call returns at once with nothing instead of queueing. It adds no notification
    // either: the total of two comes from the first save's start and end.
    EXPECT_EQ(run(session->save()), std::nullopt);

    records.gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.has_value(); }, 5000));
    EXPECT_EQ(*first, QStringList{"u2"});
    EXPECT_EQ(records.writes, QStringList{"offer S: u2"});
    EXPECT_EQ(savedLists, QStringList{"u2"});
    EXPECT_FALSE(session->isSaving());
    EXPECT_TRUE(session->canAddUser());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(RecordAccessSheetSessionTest, AFailedSaveKeepsTheEditsAndAllowsAnotherTry)
{
    std::unique_ptr<RecordAccessSheetSession> session = openLoaded(RecordAccessTarget::Order, "u1", {"u2"}, "A");
    session->grantUser("u3");
    records.failWrites = true;

    // The write error reaches the caller through the awaited task. The saving state must still be
    // reset, or the second try below would be taken for a concurrent save and return nothing.
    EXPECT_EQ(test::codeOf(session->save()), "unavailable");
    EXPECT_FALSE(session->isSaving());
    EXPECT_EQ(session->grantedIds(), (QStringList{"u2", "u3"}));
    EXPECT_TRUE(savedLists.isEmpty());

    records.failWrites = false;
    EXPECT_EQ(run(session->save()), (QStringList{"u2", "u3"}));
    // These two entries come from the second try alone; the failed one left no entry in the fake.
    // The grants were kept, so the same list is written without granting u3 again.
    EXPECT_EQ(records.writes, (QStringList{"order o1: u2,u3", "offer A: u2,u3"}));
    EXPECT_EQ(savedLists, QStringList{"u2,u3"});
}

TEST_F(RecordAccessSheetSessionTest, AFailingOpenerCallbackFailsTheSaveAfterTheWrite)
{
    // The callback runs after the write, so its exception fails the save although the offer
    // already holds the new list. The write is not undone, and the saving state is reset as after
    // any other failure.
    RecordAccessSheetConfig config(RecordAccessTarget::Offer, "S", "u1", {}, std::nullopt,
                                   [](const QStringList &) { throw CloudException::internal(); });
    RecordAccessSheetSession session(std::move(config), &members, &records.service);
    session.ensureLoaded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.isLoading(); }, 5000));
    session.grantUser("u2");

    EXPECT_EQ(test::codeOf(session.save()), "internal");
    EXPECT_EQ(records.writes, QStringList{"offer S: u2"});
    EXPECT_FALSE(session.isSaving());
}

TEST_F(RecordAccessSheetSessionTest, AFailedLoadKeepsLoadingReportsTheFailureAndSavesNothing)
{
    members.failLoads = true;
    std::unique_ptr<RecordAccessSheetSession> session = open(RecordAccessTarget::Offer, "u1", {"u2"});
    session->ensureLoaded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loadFailures.empty(); }, 5000));

    ASSERT_EQ(loadFailures.size(), 1u);
    EXPECT_THROW(std::rethrow_exception(loadFailures.front()), CloudException);
    // After a failed load the session stays in its loading state, which keeps adding and saving
    // blocked.
    EXPECT_TRUE(session->isLoading());
    EXPECT_FALSE(session->canAddUser());
    EXPECT_EQ(run(session->save()), std::nullopt);
    EXPECT_TRUE(records.writes.isEmpty());
    // A failed load counts as started, so asking again does not retry it; a new attempt takes a
    // new session.
    session->ensureLoaded();
    EXPECT_EQ(members.loads, 1);
}

TEST_F(RecordAccessSheetSessionTest, WithoutAMemberStoreTheLoadFailsWithAStateError)
{
    // With a null member store the error is not thrown from ensureLoaded() but arrives through the
    // load failure callback, like a failure of the store itself.
    RecordAccessSheetSession session(RecordAccessSheetConfig(RecordAccessTarget::Offer, "S", "u1", {}, std::nullopt), nullptr,
                                     &records.service, [this](std::exception_ptr failure) { loadFailures.push_back(failure); });
    session.ensureLoaded();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !loadFailures.empty(); }, 5000));
    EXPECT_THROW(std::rethrow_exception(loadFailures.front()), StateError);
    EXPECT_TRUE(session.isLoading());
}

TEST_F(RecordAccessSheetSessionTest, ASessionThatGoesWhileItsLoadWaitsIsLeftAlone)
{
    members.gate.close();
    std::unique_ptr<RecordAccessSheetSession> session = open(RecordAccessTarget::Offer, "u1", {});
    session->ensureLoaded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return members.loads == 1; }, 5000));
    // The session is destroyed while its load waits at the gate. When the load resumes, it must
    // notice this, leave the session alone and report no failure.
    session.reset();

    members.gate.open();
    // Both calls run the event loop, so the released load can finish before the check; without
    // them the test could pass because nothing had resumed yet.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(loadFailures.empty());
}

TEST_F(RecordAccessSheetSessionTest, TheOpenerLearnsOfASaveThatEndsAfterTheSessionWent)
{
    std::unique_ptr<RecordAccessSheetSession> session = openLoaded(RecordAccessTarget::Offer, "u1", {});
    session->grantUser("u2");
    records.gate.close();
    // A separate flag marks the end, because an empty result is also a valid outcome of a save and
    // could not show that it is over.
    bool ended = false;
    std::optional<QStringList> result;
    auto saving = [&]() -> QCoro::Task<void> {
        auto writing = session->save();
        result = co_await writing;
        ended = true;
    };
    auto running = saving();
    // The write is still held when the session goes. Whatever the save needs afterwards, the list
    // and the opener's callback included, must not be read from the destroyed session.
    session.reset();

    records.gate.open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    EXPECT_EQ(result, QStringList{"u2"});
    EXPECT_EQ(savedLists, QStringList{"u2"});
}

TEST(RecordAccessSheetConfigTest, ReadsAQmlCallersMapAndRefusesBadInput)
{
    // Values of the wrong type are refused, not converted: 7 as record id, 3 as creator and 4
    // among the grants all throw. A null creator counts as absent. Grants may come as a
    // QVariantList or a QStringList, and " u2" keeps its blank. In the refused cases the fields
    // after `valid` are mere fillers, since the loop moves on before reading them.
    const struct {
        const char *name;
        QVariantMap map;
        bool valid;
        RecordAccessTarget target;
        std::optional<QString> creator;
        QStringList granted;
        std::optional<QString> linked;
    } cases[] = {
        {"offer",
         {{"target", "offer"}, {"recordId", "S"}, {"creatorUserId", "u1"}, {"visibleToUserIds", QVariantList{"u2", "u3"}}},
         true, RecordAccessTarget::Offer, "u1", {"u2", "u3"}, std::nullopt},
        {"order with a linked offer and null creator",
         {{"target", "order"}, {"recordId", "o1"}, {"creatorUserId", QVariant::fromValue(nullptr)}, {"linkedOfferId", "A"}},
         true, RecordAccessTarget::Order, std::nullopt, {}, "A"},
        {"string list", {{"target", "order"}, {"recordId", "o1"}, {"visibleToUserIds", QStringList{" u2"}}}, true,
         RecordAccessTarget::Order, std::nullopt, {" u2"}, std::nullopt},
        {"unknown target", {{"target", "invoice"}, {"recordId", "S"}}, false, {}, {}, {}, {}},
        {"no target", {{"recordId", "S"}}, false, {}, {}, {}, {}},
        {"blank record id", {{"target", "offer"}, {"recordId", "  "}}, false, {}, {}, {}, {}},
        {"record id a number", {{"target", "offer"}, {"recordId", 7}}, false, {}, {}, {}, {}},
        {"creator a number", {{"target", "offer"}, {"recordId", "S"}, {"creatorUserId", 3}}, false, {}, {}, {}, {}},
        {"grants not a list", {{"target", "offer"}, {"recordId", "S"}, {"visibleToUserIds", "u2"}}, false, {}, {}, {}, {}},
        {"grants hold a number", {{"target", "offer"}, {"recordId", "S"}, {"visibleToUserIds", QVariantList{"u2", 4}}}, false, {},
         {}, {}, {}},
    };
    for (const auto &c : cases) {
        if (!c.valid) {
            EXPECT_THROW(RecordAccessSheetConfig::fromVariantMap(c.map), ArgumentError) << c.name;
            continue;
        }
        const RecordAccessSheetConfig config = RecordAccessSheetConfig::fromVariantMap(c.map);
        EXPECT_EQ(config.target(), c.target) << c.name;
        EXPECT_EQ(config.recordId(), c.map.value("recordId").toString()) << c.name;
        EXPECT_EQ(config.creatorUserId(), c.creator) << c.name;
        EXPECT_EQ(config.visibleToUserIds(), c.granted) << c.name;
        EXPECT_EQ(config.linkedOfferId(), c.linked) << c.name;
        // None of the maps holds a callback, so the configuration must come out with an empty one.
        EXPECT_FALSE(config.onSaved()) << c.name;
    }
}
