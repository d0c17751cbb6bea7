/*
 * Follows a clicked notification to the tab and page it should open, with the surrounding
 * application replaced by callbacks on the fixture. Tabs and pages append to `events` in the order
 * they are opened, and offer refreshes append to `synced`. openPayload either navigates or keeps
 * the click in pending(), from where processPendingIfNeeded takes it up again. A pushed page stays
 * open until closePages(), so the future of a navigation tells whether it is still waiting for its
 * page. Tests run the event loop after a call, before reading the lists.
 */
#include "features/notifications/services/notification_navigation_service.h"

#include "support/offer_record_samples.h"
#include "support/order_record_samples.h"

#include <QCoreApplication>
#include <QPromise>
#include <QQuickItem>

#include <QCoroFuture>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;

namespace {

// `idKey` chooses which record id field is filled, so one helper serves orders, offers and
// announcements. The combination must be parseable, as the result is dereferenced unchecked.
NotificationPayload navigationPayload(const char *route, const char *idKey, const char *id, const char *company = "c1",
                                      const char *type = "order_created")
{
    CloudMap fields{{"type", type}, {"companyId", company}, {"route", route}};
    fields.insert(QString::fromUtf8(idKey), id);
    return *NotificationPayload::tryParse(fields);
}

// A manager is the default user of the fixture, so the order permission does not get in the way
// unless a test swaps the user.
AppUser navigationManager()
{
    return AppUser(QStringLiteral("boss"), QStringLiteral("Hakan"), QStringLiteral("boss@example.com")).copyWith({.isManager = true});
}

AppUser navigationMember()
{
    return AppUser(QStringLiteral("member"), QStringLiteral("Selin"), QStringLiteral("member@example.com"));
}

// The application around the navigation: who is signed in, the tabs opened, the pages pushed.
// Pushed pages stay open until the test closes them.
class NotificationNavigationServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        NotificationNavigationDependencies d;
        // The payload is taken by value, which keeps it alive inside the coroutine. A payload
        // without an offer id is recorded as an empty string, so a refresh is counted either way.
        d.syncDiscountRequests = [this](NotificationPayload payload) -> QCoro::Task<void> {
            synced.append(payload.offerId().value_or(QString()));
            co_return;
        };
        // User, company and navigator are asked for at call time; tests change these fields
        // between a click and its replay.
        d.currentUser = [this] { return user; };
        d.companyId = [this] { return companyId; };
        d.navigator = [this] { return hasNavigator ? &navigator : nullptr; };
        // Just "o1" is found, and the order returned carries the id of the sample fields, not the
        // requested one. That is why the expected page name is built from newOrderFields().id.
        d.findOrder = [this](QString id, AppUser) -> QCoro::Task<std::optional<Order>> {
            if (id != QLatin1String("o1"))
                co_return std::nullopt;
            const Order order(test::newOrderFields());
            co_return order;
        };
        // Answers any id with an offer bearing that id, so f1 and f2 both lead to a page.
        d.findOffer = [](QString id) -> QCoro::Task<std::optional<Offer>> {
            const Offer offer = test::sampleOffer(id);
            co_return offer;
        };
        d.openOrdersTab = [this] { events.append(QStringLiteral("orders tab")); };
        d.openOffersTab = [this] { events.append(QStringLiteral("offers tab")); };
        d.openSettingsTab = [this] { events.append(QStringLiteral("settings tab")); };
        d.pushOrder = [this](QQuickItem *, Order order) { return pushed(QStringLiteral("order ") + order.id()); };
        d.pushOffer = [this](QQuickItem *, Offer offer) { return pushed(QStringLiteral("offer ") + offer.id()); };
        d.pushAnnouncement = [this](QQuickItem *, QString id) { return pushed(QStringLiteral("announcement ") + id); };
        service = std::make_unique<NotificationNavigationService>(d);
    }

    // Logs the page, then suspends until closePages() finishes the promise, as a real page would
    // hold its caller until it is closed. `page` is a by-value parameter because the coroutine can
    // outlive the call.
    QCoro::Task<void> pushed(QString page)
    {
        events.append(page);
        auto closing = std::make_shared<QPromise<void>>();
        closing->start();
        pageClosers.push_back(closing);
        QFuture<void> closed = closing->future();
        co_await closed;
    }

    // Finishing the promises is not enough by itself: the event pass afterwards lets the waiting
    // coroutines resume. With no page open it merely runs that pass.
    void closePages()
    {
        for (const auto &closer : pageClosers)
            closer->finish();
        pageClosers.clear();
        QCoreApplication::processEvents();
    }

    std::optional<AppUser> user = navigationManager();
    QString companyId = QStringLiteral("c1");
    bool hasNavigator = true;
    QQuickItem navigator;
    QStringList events;
    QStringList synced;
    std::vector<std::shared_ptr<QPromise<void>>> pageClosers;
    // Last member, so it is destroyed before the navigator item and the lists its callbacks use.
    std::unique_ptr<NotificationNavigationService> service;
};

TEST_F(NotificationNavigationServiceTest, opensEachRouteOverItsTabUntilThePageCloses)
{
    struct Case {
        const char *name;
        NotificationPayload payload;
        QStringList events;
    };
    // The tab comes before the page in each row. For the missing order the tab is still opened,
    // and that one event is the whole outcome.
    const Case cases[] = {
        {"an order", navigationPayload("order_detail", "orderId", "o1"), {QStringLiteral("orders tab"), QStringLiteral("order ") + test::newOrderFields().id}},
        {"a missing order: the tab only", navigationPayload("order_detail", "orderId", "gone"), {QStringLiteral("orders tab")}},
        {"an offer", navigationPayload("offer_detail", "offerId", "f1"), {QStringLiteral("offers tab"), QStringLiteral("offer f1")}},
        {"an offer to edit", navigationPayload("offer_detail_edit", "offerId", "f2"), {QStringLiteral("offers tab"), QStringLiteral("offer f2")}},
        {"an announcement", navigationPayload("announcement_detail", "announcementId", "a1"),
         {QStringLiteral("settings tab"), QStringLiteral("announcement a1")}},
    };
    for (const Case &c : cases) {
        events.clear();
        auto opening = service->openPayload(c.payload);
        QCoreApplication::processEvents();
        EXPECT_EQ(events, c.events) << c.name;
        // One expected event means that no page was pushed, so the navigation is already over; two
        // mean that it is suspended on the open page.
        EXPECT_EQ(opening.isReady(), c.events.size() == 1) << c.name << ": a pushed page holds the navigation";
        closePages();
        EXPECT_TRUE(opening.isReady()) << c.name;
        EXPECT_FALSE(service->pending()) << c.name;
    }
}

TEST_F(NotificationNavigationServiceTest, anOrderTheMemberMayNotSeeOpensTheTabOnly)
{
    user = navigationMember();
    // The same "o1" opens a page for the manager in the test above, so it is the member's rights
    // and not a failed lookup that stop the page here.
    auto opening = service->openPayload(navigationPayload("order_detail", "orderId", "o1"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(opening.isReady());
    EXPECT_EQ(events, QStringList{QStringLiteral("orders tab")});
}

TEST_F(NotificationNavigationServiceTest, aClickThatCannotBeHonouredIsHeldAndReplayed)
{
    struct Case {
        const char *name;
        bool signedIn;
        QString companyId;
        bool hasNavigator;
    };
    // Each row breaks one condition and leaves the other two in order, so every reason for holding
    // a click is tested by itself.
    const Case cases[] = {
        {"signed out", false, QStringLiteral("c1"), true},
        {"no company", true, QString(), true},
        {"another company", true, QStringLiteral("c2"), true},
        {"no navigator", true, QStringLiteral("c1"), false},
    };
    const NotificationPayload click =
        navigationPayload("offer_detail", "offerId", "f1", "c1", "discount_request_completed");
    for (const Case &c : cases) {
        events.clear();
        // Cleared per row because the refresh count at the end of the loop starts from zero.
        synced.clear();
        user = c.signedIn ? std::optional<AppUser>(navigationManager()) : std::nullopt;
        companyId = c.companyId;
        hasNavigator = c.hasNavigator;
        auto opening = service->openPayload(click);
        QCoreApplication::processEvents();
        // Holding a click completes the call at once; the caller is not kept waiting until the
        // click can be honoured.
        EXPECT_TRUE(opening.isReady()) << c.name;
        EXPECT_TRUE(events.isEmpty()) << c.name;
        EXPECT_EQ(service->pending(), click) << c.name;
        EXPECT_EQ(synced, QStringList{QStringLiteral("f1")}) << c.name << ": the offers list refreshes even when held";

        // Replayed while it still cannot be honoured: held again.
        auto replaying = service->processPendingIfNeeded();
        QCoreApplication::processEvents();
        EXPECT_EQ(service->pending(), click) << c.name;

        // Restores all three conditions, whichever of them the row had broken.
        user = navigationManager();
        companyId = QStringLiteral("c1");
        hasNavigator = true;
        auto honoured = service->processPendingIfNeeded();
        QCoreApplication::processEvents();
        // The held click is released once its page is up, before that page closes, so a further
        // replay would not open it twice.
        EXPECT_FALSE(service->pending()) << c.name;
        EXPECT_EQ(events, (QStringList{QStringLiteral("offers tab"), QStringLiteral("offer f1")})) << c.name;
        // The first click, the replay that was held again and the honoured replay make three.
        EXPECT_EQ(synced.size(), 3) << c.name << ": each replay refreshes again";
        closePages();
        EXPECT_TRUE(honoured.isReady()) << c.name;
    }
    // With nothing held, the replay is complete on return, without a pass of the event loop.
    auto nothing = service->processPendingIfNeeded();
    EXPECT_TRUE(nothing.isReady());
}

TEST_F(NotificationNavigationServiceTest, aNewerHeldClickReplacesTheOlder)
{
    // Signed out, so both clicks below are held. There is one slot and no queue: a9 takes the
    // place of o1, which is not replayed later.
    user.reset();
    auto first = service->openPayload(navigationPayload("order_detail", "orderId", "o1"));
    auto second = service->openPayload(navigationPayload("announcement_detail", "announcementId", "a9"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(service->pending());
    EXPECT_EQ(service->pending()->announcementId(), QStringLiteral("a9"));
}

} // namespace
