/*
 * Drives the session behind the discount request sheet through loading managers, choosing one,
 * writing a reason and sending. The fixture stands in for both ends: a member repository supplies
 * the managers, and a create callback logs what was sent and can be held open or made to fail.
 * Tests build the session, call ensureLoaded, let the event loop run, and only then set a reason
 * and submit. Promises used as gates stop a load or a send halfway, so that the state in between
 * can be checked.
 */
#include "features/auth/repositories/user_repository.h"
#include "features/offers/widgets/discount_requests/discount_request_create_sheet_session.h"
#include "platform/cloud/cloud_exception.h"
#include "support/coroutines.h"

#include <QCoroFuture>
#include <QCoreApplication>
#include <QFuture>
#include <QPromise>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace quorvalin;
using quorvalin::test::run;

namespace {

// Members whose list arrives when the test opens the gate.
class SessionTestMembers : public UserRepository {
public:
    std::vector<AppUser> users;
    // Without a gate getUsers answers at once. A test that wants to catch the session in the
    // middle of loading must set it before ensureLoaded.
    std::optional<QPromise<void>> gate;

    QCoro::Task<std::vector<AppUser>> getUsers() override
    {
        if (gate) {
            QFuture<void> opened = gate->future();
            co_await opened;
        }
        co_return users;
    }
    CloudListenerRegistration watchUsers(UsersWatcher, WatchErrorHandler) override { return {}; }
    QCoro::Task<void> addUser(AppUser) override { co_return; }
    QCoro::Task<void> updateUser(AppUser) override { co_return; }
};

AppUser sessionMember(const char *id, const char *name, AppUserChanges flags = {})
{
    return AppUser(QLatin1String(id), QString::fromUtf8(name), QLatin1String(id) + QStringLiteral("@firma.test")).copyWith(flags);
}

// Resumed coroutines can need the event loop, and one continuation may post the next, so a single
// pass might stop halfway through a load.
void sessionSettle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class DiscountRequestCreateSheetSessionTest : public ::testing::Test {
protected:
    // Fills the member list itself, so a test that needs other members has to replace them after
    // this call and before ensureLoaded. Zeynep stands before Cem on purpose: only sorting by name
    // puts Cem first. The front member, who is not a manager, is the one asking.
    std::unique_ptr<DiscountRequestCreateSheetSession> makeSession()
    {
        members.users = {sessionMember("staff", "Satış", {.createQuotes = true}), sessionMember("z", "Zeynep", {.isManager = true}),
                         sessionMember("c", "Cem", {.isManager = true})};
        return std::make_unique<DiscountRequestCreateSheetSession>(
            Offer(), members.users.front(), true, &members,
            [this](AppUser manager, Offer, QString reason, bool fromDetail, AppUser) { return create(this, manager, reason, fromDetail); },
            [this](std::exception_ptr) { ++loadFailures; });
    }
    // A static coroutine with parameters keeps its own copies of the manager and reason in its
    // frame, so they stay valid across the wait. If the lambda in makeSession were the coroutine,
    // its captures would live in the lambda object instead.
    static QCoro::Task<DiscountRequest> create(DiscountRequestCreateSheetSessionTest *self, AppUser manager, QString reason, bool fromDetail)
    {
        // Logged before the gate and before the failure, so sent counts attempts, not successes.
        // An entry reads like "c:Rakip:detail".
        self->sent.append(manager.id() + QLatin1Char(':') + reason + (fromDetail ? QStringLiteral(":detail") : QString()));
        if (self->createGate) {
            QFuture<void> opened = self->createGate->future();
            co_await opened;
        }
        if (self->failCreate)
            throw CloudException::unavailable();
        DiscountRequest::Fields fields;
        fields.id = QStringLiteral("made");
        co_return DiscountRequest(fields);
    }

    SessionTestMembers members;
    QStringList sent;
    std::optional<QPromise<void>> createGate;
    bool failCreate = false;
    int loadFailures = 0;
};

TEST_F(DiscountRequestCreateSheetSessionTest, LoadsTheEligibleManagersByNameAndChoosesTheFirst)
{
    auto session = makeSession();
    // The session counts as loading from the start, even before ensureLoaded is called.
    EXPECT_TRUE(session->isLoading());
    EXPECT_FALSE(session->canSubmit());
    session->ensureLoaded();
    sessionSettle();
    EXPECT_FALSE(session->isLoading());
    ASSERT_EQ(session->managerRows().size(), 2);
    EXPECT_EQ(session->managerRows().front().toMap().value("name").toString(), QStringLiteral("Cem"));
    EXPECT_EQ(session->selectedManagerId(), QStringLiteral("c"));
    EXPECT_FALSE(session->hasNoManager());
    // An id that is not among the eligible managers is ignored and the earlier choice stays,
    // although staff is a known member.
    session->selectManager(QStringLiteral("staff"));
    EXPECT_EQ(session->selectedManagerId(), QStringLiteral("c"));
    session->selectManager(QStringLiteral("z"));
    EXPECT_EQ(session->selectedManagerId(), QStringLiteral("z"));
}

TEST_F(DiscountRequestCreateSheetSessionTest, SendingFollowsTheReason)
{
    auto session = makeSession();
    session->ensureLoaded();
    sessionSettle();
    // Attached after loading, so only changes caused by the reason are counted.
    QSignalSpy canSubmitChanges(session.get(), &DiscountRequestCreateSheetSession::canSubmitChanged);
    struct Case {
        QString reason;
        bool canSubmit;
    };
    // The limit of 500 applies to the trimmed text: the last reason has 504 characters but passes,
    // while 501 letters do not. Blank text counts as no reason.
    for (const Case &c : std::vector<Case>{{QStringLiteral("   "), false},
                                            {QStringLiteral(" x"), true},
                                            {QString(501, QLatin1Char('a')), false},
                                            {QStringLiteral("  ") + QString(500, QLatin1Char('a')) + QStringLiteral("  "), true}}) {
        session->setReason(c.reason);
        EXPECT_EQ(session->canSubmit(), c.canSubmit) << c.reason.size();
    }
    // Sending starts out impossible, so the blank reason changes nothing. The next three rows turn
    // it on, off and on again, which makes three signals for four reasons.
    EXPECT_EQ(canSubmitChanges.count(), 3);
    EXPECT_TRUE(run(session->submit()).has_value());
    // Trimming serves only the check. The callback gets the reason with its outer spaces.
    EXPECT_EQ(sent, QStringList{QStringLiteral("c:  ") + QString(500, QLatin1Char('a')) + QStringLiteral("  :detail")});
}

TEST_F(DiscountRequestCreateSheetSessionTest, WhileSendingTheChoiceStaysAndASecondSendDoesNothing)
{
    auto session = makeSession();
    session->ensureLoaded();
    sessionSettle();
    session->setReason(QStringLiteral("Rakip"));
    createGate.emplace();
    createGate->start();
    // A QCoro task starts running when it is called, so submit has already reached the closed gate
    // by the next line, without being awaited.
    auto first = session->submit();
    EXPECT_TRUE(session->isSubmitting());
    EXPECT_FALSE(session->canSubmit());
    session->selectManager(QStringLiteral("z"));
    EXPECT_EQ(session->selectedManagerId(), QStringLiteral("c"));
    // The refused second call must end by itself while the gate is still closed, otherwise run
    // would wait for a gate that is opened only afterwards.
    EXPECT_FALSE(run(session->submit()).has_value());
    createGate->finish();
    EXPECT_TRUE(run(std::move(first)).has_value());
    EXPECT_FALSE(session->isSubmitting());
    EXPECT_EQ(sent.size(), 1);
}

TEST_F(DiscountRequestCreateSheetSessionTest, AFailedSendReachesTheCallerAndLeavesTheInput)
{
    auto session = makeSession();
    session->ensureLoaded();
    sessionSettle();
    session->setReason(QStringLiteral("Rakip"));
    failCreate = true;
    EXPECT_THROW(run(session->submit()), CloudException);
    EXPECT_FALSE(session->isSubmitting());
    EXPECT_TRUE(session->canSubmit());
    EXPECT_EQ(session->reason(), QStringLiteral("Rakip"));
}

TEST_F(DiscountRequestCreateSheetSessionTest, NobodyToAskMeansNoSending)
{
    auto session = makeSession();
    // Replaces the list that makeSession filled, leaving two members who are not managers.
    members.users = {members.users.front(), sessionMember("t", "Tuna", {.createQuotes = true})};
    session->ensureLoaded();
    sessionSettle();
    EXPECT_TRUE(session->hasNoManager());
    session->setReason(QStringLiteral("Rakip"));
    EXPECT_FALSE(session->canSubmit());
    EXPECT_FALSE(run(session->submit()).has_value());
    EXPECT_TRUE(sent.isEmpty());
}

TEST_F(DiscountRequestCreateSheetSessionTest, ASessionClosedWhileTheManagersLoadEndsQuietly)
{
    auto session = makeSession();
    members.gate.emplace();
    members.gate->start();
    session->ensureLoaded();
    sessionSettle();
    // Destroys the session while its load still waits at the gate. When the gate opens, the
    // resumed load must neither touch the dead session nor report a failure. The counter lives in
    // the fixture, so it can still be read.
    session.reset();
    members.gate->finish();
    sessionSettle();
    EXPECT_EQ(loadFailures, 0);
}

} // namespace
