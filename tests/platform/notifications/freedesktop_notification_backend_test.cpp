/*
 * Drives the desktop notification service over a private D-Bus session bus, with a fake
 * notification daemon on one connection and the service under test on another. A show call passes
 * through the backend to the fake, which records the Notify arguments and answers with an id.
 * Signals sent from the daemon's connection travel back the same way and end in the navigation
 * service, whose fakes note which orders were opened. Taking the bus name is a step of its own, so
 * a test can change the capabilities first or leave the daemon absent. makeNavigation has to run
 * before a click that should open something, because the click callback dereferences the
 * navigation.
 */
#include "platform/notifications/freedesktop_notification_backend.h"

#include "core/utils/detached_task.h"
#include "features/notifications/services/desktop_local_notification_service.h"
#include "features/notifications/services/notification_navigation_service.h"
#include "support/debug_log_capture.h"
#include "support/offer_record_samples.h"
#include "support/order_record_samples.h"
#include "support/private_session_bus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace quorvalin;
using quorvalin::test::PrivateSessionBus;

namespace {

// One Notify call as the daemon received it.
struct ReceivedNotify {
    QString applicationName;
    uint replacesId = 0;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int expireTimeout = 0;
};

// The notification daemon of a desktop: hands out a new id for each notice unless it replaces one.
class FakeNotificationDaemon final : public QDBusVirtualObject {
public:
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    std::vector<ReceivedNotify> notifies;
    int capabilityQuestions = 0;
    // Ids run 40, 41 and so on, so the first new notice of a test has id 40 and the tests can name
    // it literally. In replacesId, 0 means that nothing is replaced.
    uint nextId = 40;

    QString introspect(const QString &) const override { return QString(); }
    // Returning true tells Qt that the message was dealt with, so each handled member has to send
    // its reply itself. Anything else is left unhandled by returning false.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.interface() != FreedesktopNotificationBackend::kInterface)
            return false;
        if (message.member() == QLatin1String("GetCapabilities")) {
            ++capabilityQuestions;
            connection.send(message.createReply(QVariant(capabilities)));
            return true;
        }
        if (message.member() == QLatin1String("Notify")) {
            // The arguments come in the order of the Notify signature: name, replaced id, icon,
            // summary, body, actions, hints, timeout. value() gives an invalid variant past the
            // end, so a shorter call would leave empty or zero fields instead of failing.
            const QVariantList a = message.arguments();
            ReceivedNotify received;
            received.applicationName = a.value(0).toString();
            received.replacesId = a.value(1).toUInt();
            received.icon = a.value(2).toString();
            received.summary = a.value(3).toString();
            received.body = a.value(4).toString();
            received.actions = a.value(5).toStringList();
            // Qt delivers the a{sv} map still marshalled as a QDBusArgument inside the variant, so
            // it needs qdbus_cast; a plain toMap() would come back empty.
            received.hints = qdbus_cast<QVariantMap>(a.value(6));
            received.expireTimeout = a.value(7).toInt();
            notifies.push_back(received);
            // A replacement gets its own id back and does not advance the counter. After o1 (40)
            // and o2 (41), a call that replaces 40 is answered with 40, and the next new notice
            // gets 42.
            const uint id = received.replacesId != 0 ? received.replacesId : nextId++;
            connection.send(message.createReply(QVariant(id)));
            return true;
        }
        return false;
    }
};

// The bus stamps a signal with the unique name of the connection that sends it, so the choice of
// connection decides whom the backend sees as the sender. Path, interface and member are the same
// whoever sends.
void emitDaemonSignal(const QDBusConnection &from, const QString &member, const QVariantList &arguments)
{
    QDBusMessage signal =
        QDBusMessage::createSignal(FreedesktopNotificationBackend::kPath, FreedesktopNotificationBackend::kInterface, member);
    signal.setArguments(arguments);
    from.send(signal);
}

NotificationPayload dbusOrderPayload(const char *orderId)
{
    // The parse result is dereferenced without a check, so this map must stay one that tryParse
    // accepts.
    return *NotificationPayload::tryParse(CloudMap{{"type", "order_created"}, {"companyId", "c1"}, {"route", "order_detail"}, {"orderId", orderId}});
}

// Holds the bus, the fake daemon and the navigation fakes for one test. SetUp puts only the
// daemon's object on the bus; nobody can reach it by its service name until registerDaemon is
// called.
class FreedesktopNotificationBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip leaves daemonBus unconnected, yet googletest still runs TearDown afterwards,
        // which is why TearDown asks isConnected first.
        if (!bus.start())
            GTEST_SKIP() << "no dbus-daemon on this machine";
        daemonBus = bus.connect(QStringLiteral("daemon"));
        ASSERT_TRUE(daemonBus.registerVirtualObject(FreedesktopNotificationBackend::kPath, &daemon));
    }

    void TearDown() override
    {
        if (daemonBus.isConnected()) {
            daemonBus.unregisterService(FreedesktopNotificationBackend::kService);
            // The daemon is a member and is destroyed only after TearDown, so the connection lets
            // go of it while it still exists.
            daemonBus.unregisterObject(FreedesktopNotificationBackend::kPath);
        }
    }

    // Call this after any change to daemon.capabilities: the service asks for them once, and a
    // later change would go unseen.
    bool registerDaemon() { return daemonBus.registerService(FreedesktopNotificationBackend::kService); }

    // The local service on its own client connection; clicks go through a navigation with fakes.
    std::unique_ptr<DesktopLocalNotificationService> makeService(const QString &connectionName)
    {
        // The backend has a connection apart from the daemon's, so calls and signals really cross
        // the bus. Connection names are shared by the whole process, so each test passes one of
        // its own.
        auto backend = std::make_shared<FreedesktopNotificationBackend>(bus.connect(connectionName), QStringLiteral("Quorvalin"),
                                                                       QStringLiteral("Open"));
        DesktopLocalNotificationService::Dependencies dependencies;
        dependencies.isDesktopInboxSupported = [] { return true; };
        dependencies.backend = backend;
        // navigation is read when a click arrives, not when the service is built. The coroutine is
        // started detached, so a test learns the outcome only from openedOrders and has to wait
        // for it.
        dependencies.openPayload = [this](const NotificationPayload &payload) {
            DetachedTask::start(navigation->openPayload(payload));
        };
        dependencies.raiseWindow = [this] { ++raises; };
        return std::make_unique<DesktopLocalNotificationService>(dependencies);
    }

    void makeNavigation()
    {
        NotificationNavigationDependencies d;
        d.syncDiscountRequests = [](NotificationPayload) -> QCoro::Task<void> { co_return; };
        d.currentUser = [] {
            return std::optional<AppUser>(
                AppUser(QStringLiteral("boss"), QStringLiteral("Hakan"), QStringLiteral("boss@example.com")).copyWith({.isManager = true}));
        };
        // Matches the companyId of dbusOrderPayload, so the record belongs to the signed-in user's
        // company.
        d.companyId = [] { return QStringLiteral("c1"); };
        d.navigator = [this] { return &navigator; };
        // Finds an order for whatever id is asked, by putting that id on the sample order. The id
        // that pushOrder later notes is therefore the one that travelled in the payload.
        d.findOrder = [](QString id, AppUser) -> QCoro::Task<std::optional<Order>> {
            Order::Fields fields = test::newOrderFields();
            fields.id = id;
            const Order order(fields);
            co_return order;
        };
        d.findOffer = [](QString) -> QCoro::Task<std::optional<Offer>> { co_return std::nullopt; };
        d.openOrdersTab = [] {};
        d.openOffersTab = [] {};
        d.openSettingsTab = [] {};
        d.pushOrder = [this](QQuickItem *, Order order) -> QCoro::Task<void> {
            openedOrders.append(order.id());
            co_return;
        };
        d.pushOffer = [](QQuickItem *, Offer) -> QCoro::Task<void> { co_return; };
        d.pushAnnouncement = [](QQuickItem *, QString) -> QCoro::Task<void> { co_return; };
        navigation = std::make_unique<NotificationNavigationService>(d);
    }

    // Runs the event loop until the task is done, since both the service's call and the fake's
    // answer need it. True means only that the task finished within 10 seconds, not that a notice
    // appeared: it is also true when no daemon is there.
    bool show(DesktopLocalNotificationService &service, const NotificationPayload &payload, const QString &title, const QString &body)
    {
        auto showing = service.showNotification(payload, title, body);
        return QTest::qWaitFor([&] { return showing.isReady(); }, 10000);
    }

    // Declared first and so destroyed last, after the connection and the service objects that use
    // it.
    PrivateSessionBus bus;
    // An empty name gives an unconnected placeholder, replaced in SetUp.
    QDBusConnection daemonBus{QString()};
    FakeNotificationDaemon daemon;
    std::unique_ptr<NotificationNavigationService> navigation;
    QQuickItem navigator;
    QStringList openedOrders;
    int raises = 0;
};

TEST_F(FreedesktopNotificationBackendTest, notifyCarriesTheNoticeAndReplacesTheDaemonsLastIdOfTheSameRecord)
{
    ASSERT_TRUE(registerDaemon());
    std::unique_ptr<DesktopLocalNotificationService> service = makeService(QStringLiteral("client-notify"));
    // The title carries spaces at both ends to show that it arrives trimmed.
    ASSERT_TRUE(show(*service, dbusOrderPayload("o1"), QStringLiteral(" Yeni sipariş "), QStringLiteral("S-1 <b>&</b>")));
    ASSERT_EQ(daemon.notifies.size(), 1u);
    // This reference is good only until the next show, because notifies is a vector and may move
    // its elements when it grows.
    const ReceivedNotify &first = daemon.notifies[0];
    EXPECT_EQ(first.applicationName, QStringLiteral("Quorvalin"));
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.summary, QStringLiteral("Yeni sipariş"));
    EXPECT_EQ(first.body, QStringLiteral("S-1 <b>&</b>")) << "no body-markup: the text goes as it is";
    // Actions are a flat list of key and label pairs: the key "default" is what comes back in
    // ActionInvoked, and "Open" is the label given to the backend.
    EXPECT_EQ(first.actions, (QStringList{QStringLiteral("default"), QStringLiteral("Open")}));
    EXPECT_EQ(first.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("com.velmoradev.quorvalin"));
    // In the notification protocol, -1 leaves the display time to the daemon.
    EXPECT_EQ(first.expireTimeout, -1);

    // The notice for o2 takes id 41 between the two for o1. A backend that remembered just the
    // last id, instead of one per record, would replace 41 below, not 40.
    ASSERT_TRUE(show(*service, dbusOrderPayload("o2"), QStringLiteral("Other"), QString()));
    ASSERT_TRUE(show(*service, dbusOrderPayload("o1"), QStringLiteral("Again"), QString()));
    ASSERT_EQ(daemon.notifies.size(), 3u);
    EXPECT_EQ(daemon.notifies[1].replacesId, 0u) << "another record, another notice";
    EXPECT_EQ(daemon.notifies[2].replacesId, 40u) << "the daemon's id of the first notice of o1";
    EXPECT_EQ(daemon.capabilityQuestions, 1) << "capabilities are asked once";

    // Once the daemon has closed it, the next notice of o1 is a new one.
    emitDaemonSignal(daemonBus, QStringLiteral("NotificationClosed"), {uint(40), uint(2)});
    // Nothing here reports that the signal has been handled, so the loop runs for a fixed time
    // before the next show.
    QTest::qWait(100);
    ASSERT_TRUE(show(*service, dbusOrderPayload("o1"), QStringLiteral("Third"), QString()));
    EXPECT_EQ(daemon.notifies.back().replacesId, 0u);
}

TEST_F(FreedesktopNotificationBackendTest, aDaemonThatReadsMarkupGetsTheBodyEscaped)
{
    // Has to come before the first show, which is when the capabilities are asked.
    daemon.capabilities.append(QStringLiteral("body-markup"));
    ASSERT_TRUE(registerDaemon());
    std::unique_ptr<DesktopLocalNotificationService> service = makeService(QStringLiteral("client-markup"));
    ASSERT_TRUE(show(*service, dbusOrderPayload("o1"), QStringLiteral("<i>Title</i>"),
                     QStringLiteral("<a href=\"https://x\">tap</a> & <img src=\"y\"/>")));
    ASSERT_EQ(daemon.notifies.size(), 1u);
    // Angle brackets and ampersands become entities while double quotes stay, so the link and the
    // image show as plain text instead of being rendered.
    EXPECT_EQ(daemon.notifies[0].body, QStringLiteral("&lt;a href=\"https://x\"&gt;tap&lt;/a&gt; &amp; &lt;img src=\"y\"/&gt;"));
    EXPECT_EQ(daemon.notifies[0].summary, QStringLiteral("<i>Title</i>")) << "summaries are never markup";
}

TEST_F(FreedesktopNotificationBackendTest, onlyTheDaemonsDefaultActionOnANoticeOfThisRunOpensTheRecord)
{
    ASSERT_TRUE(registerDaemon());
    makeNavigation();
    std::unique_ptr<DesktopLocalNotificationService> service = makeService(QStringLiteral("client-click"));
    ASSERT_TRUE(show(*service, dbusOrderPayload("o7"), QStringLiteral("Order"), QString()));
    const uint daemonId = 40;

    // Sends the same path, interface, member, id and action as a real click; only the sender
    // differs.
    QDBusConnection intruder = bus.connect(QStringLiteral("intruder"));
    struct Case {
        const char *name;
        QDBusConnection *from;
        uint id;
        const char *action;
    };
    // Each row departs from a valid click in one point alone: the sender, the action key, or the
    // id (45 instead of 40). If a row fails, that is the check that let it through.
    const Case ignored[] = {
        {"another connection", &intruder, daemonId, "default"},
        {"another action", &daemonBus, daemonId, "archive"},
        {"an id not shown in this run", &daemonBus, daemonId + 5, "default"},
    };
    for (const Case &c : ignored) {
        emitDaemonSignal(*c.from, QStringLiteral("ActionInvoked"), {c.id, QString::fromUtf8(c.action)});
        // Something that must not happen cannot be waited for, so the signal gets a fixed time to
        // arrive before the checks.
        QTest::qWait(100);
        EXPECT_TRUE(openedOrders.isEmpty()) << c.name;
        EXPECT_EQ(raises, 0) << c.name;
    }

    // The same signal with all three points right. It also shows that the route works, so the
    // silence above was a refusal and not a lost signal.
    emitDaemonSignal(daemonBus, QStringLiteral("ActionInvoked"), {daemonId, QStringLiteral("default")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !openedOrders.isEmpty(); }, 10000));
    EXPECT_EQ(openedOrders, QStringList{QStringLiteral("o7")});
    EXPECT_EQ(raises, 1) << "a click raises the window";

    // Closed notices are forgotten: a late click on one does nothing.
    emitDaemonSignal(daemonBus, QStringLiteral("NotificationClosed"), {daemonId, uint(2)});
    QTest::qWait(100);
    emitDaemonSignal(daemonBus, QStringLiteral("ActionInvoked"), {daemonId, QStringLiteral("default")});
    QTest::qWait(100);
    EXPECT_EQ(openedOrders.size(), 1);
}

TEST_F(FreedesktopNotificationBackendTest, withoutADaemonEachCallWritesTheMissingLineAndALaterOneSucceeds)
{
    std::unique_ptr<DesktopLocalNotificationService> service = makeService(QStringLiteral("client-missing"));
    {
        // The block keeps the capture to the first call, so the count of one line is not mixed
        // with what the later call writes.
        test::DebugLogCapture log;
        ASSERT_TRUE(show(*service, dbusOrderPayload("o1"), QStringLiteral("Title"), QString()));
        EXPECT_FALSE(service->isInitialized());
        ASSERT_EQ(log.lines().size(), 1) << log.lines().join(QLatin1Char('\n')).toStdString();
        // Only the start is compared: the D-Bus error name is fixed by the protocol, while the
        // text after it may vary.
        EXPECT_TRUE(log.lines()[0].startsWith(QStringLiteral("Desktop notification plugin missing: org.freedesktop.DBus.Error.ServiceUnknown")))
            << log.lines()[0].toStdString();
    }
    // The daemon appears while the same service object lives on, so an earlier failure must not be
    // remembered as final.
    ASSERT_TRUE(registerDaemon());
    ASSERT_TRUE(show(*service, dbusOrderPayload("o1"), QStringLiteral("Title"), QString()));
    EXPECT_TRUE(service->isInitialized());
    // Just the second notice arrives; the one shown without a daemon is not queued and sent later.
    EXPECT_EQ(daemon.notifies.size(), 1u);
}

} // namespace
