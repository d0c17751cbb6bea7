/*
 * Runs the desktop inbox controller against fakes in virtual time, so a start can be caught
 * halfway, at its initialization or at the guard, without real waiting. The fixture's lambdas
 * stand in for the services, count calls and read the fixture's members when called. A test starts
 * a listening task, moves time on with settle, then looks at the counters, the shown notifications
 * and the stream's active flag. Entries go in through the fake stream's deliver, which needs a
 * subscription to have been made first.
 */
#include "features/notifications/controllers/desktop_notification_inbox_controller.h"

#include "core/hooks/auth_post_gate_steps.h"
#include "core/hooks/auth_session_hooks.h"

#include "support/virtual_time_test.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace quorvalin;
using namespace std::chrono_literals;

namespace {

// The inbox as the controller sees it: one listener at a time, registered after the guard's wait.
struct FakeInboxStream {
    std::chrono::milliseconds guardWait{0};
    int watches = 0;
    CloudTimestamp start;
    QString userId;
    CloudDatabase::QueryListener listener;
    // Shared with the cancel callbacks handed out. One flag serves all registrations, so a late
    // cancel of an old one would also clear it for a newer one.
    std::shared_ptr<bool> active = std::make_shared<bool>(false);

    QCoro::Task<CloudListenerRegistration> watch(CloudTimestamp from, QString uid, CloudDatabase::QueryListener onSnapshot)
    {
        ++watches;
        if (guardWait > 0ms) {
            auto waiting = Clock::instance().sleep(guardWait);
            co_await waiting;
        }
        start = from;
        userId = uid;
        listener = std::move(onSnapshot);
        *active = true;
        // The callback holds its own reference to the flag and not this struct, so it stays valid
        // whichever goes first.
        const std::shared_ptr<bool> flag = active;
        co_return CloudListenerRegistration([flag] { *flag = false; });
    }

    // Calls the stored listener directly, so its effects can be checked on the next line. The
    // active flag is not looked at: a delivery after a cancel still reaches the last listener.
    void deliver(const std::vector<CloudDocumentChange> &changes) const
    {
        CloudQuerySnapshot snapshot;
        snapshot.changes = changes;
        listener(snapshot);
    }
};

// The order id and title follow from the id: "e1" gives order "o-e1" and title "Title e1", so a
// test can tell which entry a notification came from.
CloudDocumentChange inboxChange(const QString &id, CloudDocumentChange::Type type = CloudDocumentChange::Type::Added,
                                const QString &route = QStringLiteral("order_detail"))
{
    CloudDocumentChange change;
    change.type = type;
    change.document.id = id;
    change.document.exists = true;
    change.document.data = CloudMap{{"type", "order_created"}, {"companyId", "c1"}, {"route", route}, {"orderId", "o-" + id},
                                    {"title", "Title " + id}};
    return change;
}

class DesktopNotificationInboxControllerTest : public test::VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        DesktopNotificationInboxDependencies dependencies;
        // Read at each call and not copied here, so a test can change support, user or company
        // after the controller has been built.
        dependencies.isDesktopInboxSupported = [this] { return supported; };
        dependencies.currentUser = [this] { return user; };
        dependencies.companyId = [this] { return companyId; };
        dependencies.ensureInitialized = [this]() -> QCoro::Task<void> {
            ++initializations;
            auto waiting = Clock::instance().sleep(initializeWait);
            co_await waiting;
        };
        dependencies.show = [this](DesktopInboxNotification notification) { shown.push_back(notification); };
        dependencies.watch = [this](CloudTimestamp from, QString uid, CloudDatabase::QueryListener onSnapshot) {
            return stream.watch(from, std::move(uid), std::move(onSnapshot));
        };
        dependencies.processPending = [this]() -> QCoro::Task<void> {
            ++replays;
            auto waiting = Clock::instance().sleep(10s);
            co_await waiting;
        };
        controller = std::make_unique<DesktopNotificationInboxController>(dependencies);
    }

    void settle(std::chrono::milliseconds by)
    {
        clock->advance(by);
        QCoreApplication::processEvents();
    }

    bool supported = true;
    std::optional<AppUser> user = AppUser(QStringLiteral("u1"), QStringLiteral("Ayşe"), QStringLiteral("ayse@example.com"));
    QString companyId = QStringLiteral("c1");
    std::chrono::milliseconds initializeWait{100};
    int initializations = 0;
    int replays = 0;
    std::vector<DesktopInboxNotification> shown;
    FakeInboxStream stream;
    // Declared last and so destroyed first, while the members its lambdas point to still exist.
    std::unique_ptr<DesktopNotificationInboxController> controller;
};

TEST_F(DesktopNotificationInboxControllerTest, startsOnlyWhenItMay)
{
    struct Case {
        const char *name;
        bool supported;
        bool signedIn;
        QString companyId;
    };
    // Each row takes away one condition and keeps the other two, so a start that ignored that
    // condition would show up under its name.
    const Case cases[] = {
        {"local-only mode", false, true, QStringLiteral("c1")},
        {"signed out", true, false, QStringLiteral("c1")},
        {"no company", true, true, QString()},
    };
    for (const Case &c : cases) {
        supported = c.supported;
        user = c.signedIn ? std::optional<AppUser>(AppUser(QStringLiteral("u1"), QStringLiteral("A"), QStringLiteral("a@example.com")))
                          : std::nullopt;
        companyId = c.companyId;
        auto starting = controller->startListening();
        settle(1s);
        EXPECT_TRUE(starting.isReady()) << c.name;
        EXPECT_EQ(initializations, 0) << c.name;
        EXPECT_EQ(stream.watches, 0) << c.name;
    }
}

TEST_F(DesktopNotificationInboxControllerTest, listensFromTheStartTimeForTheSignedInMember)
{
    settle(5s);
    const qint64 before = clock->nowMicrosecondsSinceEpoch();
    auto starting = controller->startListening();
    auto second = controller->startListening();
    EXPECT_TRUE(second.isReady()) << "a start while starting returns at once";
    settle(initializeWait);
    ASSERT_TRUE(starting.isReady());
    EXPECT_TRUE(controller->isListening());
    EXPECT_FALSE(controller->isStarting());
    EXPECT_EQ(stream.watches, 1);
    EXPECT_EQ(stream.userId, QStringLiteral("u1"));
    // The clock stood at before when the start was called; 100ms of initialization add 100'000
    // microseconds. A time taken at the call would miss this by exactly that amount.
    EXPECT_EQ(stream.start.microsecondsSinceEpoch(), before + 100'000) << "the time after the service was ready";
    EXPECT_EQ(replays, 0) << "the held click waits for the post-sign-in work";

    auto again = controller->startListening();
    EXPECT_TRUE(again.isReady());
    EXPECT_EQ(stream.watches, 1) << "no second subscription while listening";
}

TEST_F(DesktopNotificationInboxControllerTest, aStopEndsAStartThatIsStillOnItsWay)
{
    struct Case {
        const char *name;
        std::chrono::milliseconds stopAfter;
    };
    // While the notification service gets ready, and while the guard holds the subscription.
    const Case cases[] = {{"during ensureInitialized", 50ms}, {"during the guard", 150ms}};
    // Initialization ends at 100ms and the guard at 200ms, so 50ms falls in the first wait and
    // 150ms in the second.
    stream.guardWait = 100ms;
    for (const Case &c : cases) {
        auto starting = controller->startListening();
        settle(c.stopAfter);
        controller->stopListening();
        EXPECT_FALSE(controller->isStarting()) << c.name;
        // The stopped start is still asleep at this point; this second lets it wake, notice the
        // stop and finish.
        settle(1s);
        EXPECT_TRUE(starting.isReady()) << c.name;
        EXPECT_FALSE(controller->isListening()) << c.name;
        // In the guard case a watch that wakes after the stop still sets the flag, so its
        // registration has to be cancelled for the flag to be false here.
        EXPECT_FALSE(*stream.active) << c.name << ": no subscription left for the signed-out member";
    }
    // The next sign-in starts afresh.
    auto starting = controller->startListening();
    settle(1s);
    EXPECT_TRUE(controller->isListening());
    EXPECT_TRUE(*stream.active);
}

TEST_F(DesktopNotificationInboxControllerTest, aStopDuringAStartFollowedByANewStartLeavesOneSubscription)
{
    stream.guardWait = 100ms;
    auto first = controller->startListening();
    // The first start would wake at 100ms, when the second, begun at 50ms, is still initializing
    // until 150ms. It must see that it is outdated although the controller is starting again.
    settle(50ms);
    controller->stopListening();
    auto second = controller->startListening();
    settle(1s);
    EXPECT_TRUE(first.isReady());
    EXPECT_TRUE(second.isReady());
    EXPECT_EQ(stream.watches, 1) << "the first start ended before it subscribed";
    EXPECT_TRUE(controller->isListening());
    EXPECT_FALSE(controller->isStarting());
}

TEST_F(DesktopNotificationInboxControllerTest, notifiesAddedEntriesOncePerPeriod)
{
    auto starting = controller->startListening();
    settle(1s);
    ASSERT_TRUE(controller->isListening());

    CloudDocumentChange unparsable = inboxChange(QStringLiteral("bad"), CloudDocumentChange::Type::Added, QStringLiteral("order_list"));
    stream.deliver({inboxChange(QStringLiteral("e1")), unparsable, inboxChange(QStringLiteral("e2"))});
    ASSERT_EQ(shown.size(), 2u) << "an unparsable entry blocks no other";
    EXPECT_EQ(shown[0].title(), QStringLiteral("Title e1"));
    EXPECT_EQ(shown[1].payload().orderId(), QStringLiteral("o-e2"));
    EXPECT_FALSE(controller->shownIds().contains(QStringLiteral("bad")));

    // Four ways to repeat or change an entry: e1 added again, e1 modified, e3 modified without
    // having been added, e2 removed. None may raise the count of 2.
    stream.deliver({inboxChange(QStringLiteral("e1")), inboxChange(QStringLiteral("e1"), CloudDocumentChange::Type::Modified),
                    inboxChange(QStringLiteral("e3"), CloudDocumentChange::Type::Modified),
                    inboxChange(QStringLiteral("e2"), CloudDocumentChange::Type::Removed)});
    EXPECT_EQ(shown.size(), 2u) << "shown once, modified and removed entries never notify";

    // The stop forgets the ids, so the same e1 counts as new after the restart and brings the
    // total from 2 to 3.
    controller->stopListening();
    EXPECT_TRUE(controller->shownIds().isEmpty());
    auto restarting = controller->startListening();
    settle(1s);
    stream.deliver({inboxChange(QStringLiteral("e1"))});
    EXPECT_EQ(shown.size(), 3u) << "a new period starts with no shown ids (its query decides by createdAt)";
}

TEST_F(DesktopNotificationInboxControllerTest, theHeldClickIsReplayedOnlyWhileListening)
{
    auto idle = controller->replayHeldClick();
    EXPECT_TRUE(idle.isReady());
    EXPECT_EQ(replays, 0);

    auto starting = controller->startListening();
    settle(1s);
    auto replaying = controller->replayHeldClick();
    // No time has passed: the call runs into processPending at once and then waits there for its
    // 10s.
    EXPECT_EQ(replays, 1);
    EXPECT_FALSE(replaying.isReady()) << "waits for the opened page";
    controller->stopListening();
    settle(10s);
    EXPECT_TRUE(replaying.isReady());
    EXPECT_FALSE(*stream.active) << "the stop during the replay leaves no subscription";
}

TEST_F(DesktopNotificationInboxControllerTest, theSignInStepsReachTheProcessWideController)
{
    DesktopNotificationInboxController::setInstanceForTests(std::move(controller));
    AuthPostGateSteps steps;
    AuthSessionHooks hooks;
    DesktopNotificationInboxController::registerHooks(steps, hooks);
    ASSERT_TRUE(steps.startDesktopInbox && steps.replayHeldNotificationClick && hooks.stopDesktopInbox);

    auto starting = steps.startDesktopInbox();
    settle(1s);
    EXPECT_TRUE(starting.isReady());
    EXPECT_TRUE(DesktopNotificationInboxController::instance().isListening());
    auto replaying = steps.replayHeldNotificationClick();
    EXPECT_EQ(replays, 1);
    auto stopping = hooks.stopDesktopInbox();
    EXPECT_TRUE(stopping.isReady());
    EXPECT_FALSE(DesktopNotificationInboxController::instance().isListening());
    settle(10s);
    // The controller's lambdas point into this fixture, so it must not stay in the process-wide
    // slot once the test ends.
    DesktopNotificationInboxController::setInstanceForTests(nullptr);
}

} // namespace
