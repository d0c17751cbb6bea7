/*
 * Checks how inbox notifications become desktop notices, with an in-memory backend standing in for
 * the desktop. The fixture gives the service callbacks bound to its own fields: `supported` feeds
 * the service, while `opened` and `raises` record what it did. A notification goes through showNow
 * into backend->shown(), and a click comes back from the backend as tap text that ends in the open
 * and raise callbacks. Initialisation happens on the way to the first notice, so tests count
 * initializeCount() to see when it ran.
 */
#include "features/notifications/services/desktop_local_notification_service.h"

#include "core/utils/label_translation.h"
#include "platform/notifications/in_memory_desktop_notification_backend.h"
#include "support/debug_log_capture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;

namespace {

// The parse result is dereferenced without a check, so a field list must be one that tryParse
// accepts; rejected input has to reach the service another way, as raw tap text.
NotificationPayload localPayload(std::initializer_list<CloudMap::Entry> fields)
{
    CloudMap map;
    for (const CloudMap::Entry &entry : fields)
        map.insert(entry.first, entry.second);
    return *NotificationPayload::tryParse(map);
}

class DesktopLocalNotificationServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DesktopLocalNotificationService::Dependencies dependencies;
        // Read through `this` at call time, so a test can flip `supported` after the service has
        // been built.
        dependencies.isDesktopInboxSupported = [this] { return supported; };
        // Shared with the service, so the test can inspect shown notices and emit clicks on the
        // same backend object.
        dependencies.backend = backend;
        dependencies.openPayload = [this](const NotificationPayload &payload) { opened.push_back(payload); };
        dependencies.raiseWindow = [this] { ++raises; };
        service = std::make_unique<DesktopLocalNotificationService>(dependencies);
    }

    // One pass of the event loop has to be enough for the show to finish. A failed ASSERT here
    // leaves only this helper, not the calling test, which goes on to its own checks.
    void showNow(DesktopInboxNotification notification)
    {
        auto showing = service->showNotification(std::move(notification));
        QCoreApplication::processEvents();
        ASSERT_TRUE(showing.isReady());
    }

    bool supported = true;
    std::shared_ptr<InMemoryDesktopNotificationBackend> backend = std::make_shared<InMemoryDesktopNotificationBackend>();
    std::vector<NotificationPayload> opened;
    int raises = 0;
    // Declared last and therefore destroyed first, while the fields its callbacks reach through
    // `this` still exist.
    std::unique_ptr<DesktopLocalNotificationService> service;
};

TEST(DesktopLocalNotificationIdTest, idsFollowTheKindAndTheFirstRecordId)
{
    const NotificationPayload stageOfOrder = localPayload(
        {{"type", "production_stage_changed"}, {"companyId", "c1"}, {"route", "order_detail"}, {"orderId", "o1"}});
    const NotificationPayload stageOfOrderWithOffer = localPayload(
        {{"type", "production_stage_changed"}, {"companyId", "c2"}, {"route", "offer_detail"}, {"orderId", "o1"}, {"offerId", "f1"}});
    const NotificationPayload stageOfOffer =
        localPayload({{"type", "production_stage_changed"}, {"companyId", "c1"}, {"route", "offer_detail"}, {"offerId", "f1"}});
    const NotificationPayload createdOrder =
        localPayload({{"type", "order_created"}, {"companyId", "c1"}, {"route", "order_detail"}, {"orderId", "o1"}});
    const NotificationPayload announcement =
        localPayload({{"type", "announcement_sent"}, {"companyId", "c1"}, {"route", "announcement_detail"}, {"announcementId", "o1"}});
    const NotificationPayload otherAnnouncement =
        localPayload({{"type", "announcement_sent"}, {"companyId", "c1"}, {"route", "announcement_detail"}, {"announcementId", "a2"}});

    // Holds references, so the payloads above must outlive the table.
    struct Case {
        const char *name;
        const NotificationPayload &a;
        const NotificationPayload &b;
        bool same;
    };
    // The second row differs in company and route too, yet o1 gives both payloads one id: those
    // fields do not count. In the third row f1 is on both sides, but the first payload also has
    // o1, which is taken first, so the ids differ.
    const Case cases[] = {
        {"one kind, one order", stageOfOrder, stageOfOrder, true},
        {"an order beside an offer uses the order", stageOfOrder, stageOfOrderWithOffer, true},
        {"the offer when there is no order", stageOfOrderWithOffer, stageOfOffer, false},
        {"another kind", stageOfOrder, createdOrder, false},
        {"another announcement", announcement, otherAnnouncement, false},
    };
    for (const Case &c : cases) {
        const quint32 a = DesktopLocalNotificationService::notificationIdFor(c.a);
        const quint32 b = DesktopLocalNotificationService::notificationIdFor(c.b);
        // Strictly below 2147483647, so the id also fits a signed 32-bit integer without turning
        // negative.
        EXPECT_LT(a, 0x7FFFFFFFu) << c.name;
        EXPECT_EQ(a == b, c.same) << c.name;
    }
}

TEST_F(DesktopLocalNotificationServiceTest, showsTheResolvedTextsWithTheTapTextAndOpensItsClick)
{
    const NotificationPayload payload = localPayload({{"type", "order_created"}, {"companyId", "c1"}, {"route", "order_detail"},
                                                      {"orderId", "o1"}, {"orderNumber", "S-1"}, {"customerTitle", "Ege"}});
    // A title of blanks counts as no title and falls back to the type text. With no body given,
    // one is built from the order number and the customer, "S-1" and "Ege", joined by a line
    // break.
    showNow(DesktopInboxNotification(payload, QStringLiteral("  "), std::nullopt));
    ASSERT_EQ(backend->shown().size(), 1u);
    const DesktopNotice &notice = backend->shown()[0];
    EXPECT_EQ(notice.id, DesktopLocalNotificationService::notificationIdFor(payload));
    EXPECT_EQ(notice.title, QStringLiteral("order_created"));
    EXPECT_EQ(notice.body, QStringLiteral("S-1\nEge"));
    EXPECT_EQ(notice.tapPayload, payload.encodeTapPayload());
    EXPECT_EQ(backend->initializeCount(), 1);

    // The click carries only the encoded tap text, so the equal payload below shows that encoding
    // and decoding lose nothing.
    ASSERT_TRUE(backend->click(notice.id));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], payload);
    EXPECT_EQ(raises, 1);

    // A given body wins over the built one and is trimmed: " Body " is shown as "Body". This
    // second show must reuse the earlier initialisation.
    showNow(DesktopInboxNotification(payload, QStringLiteral("Again"), QStringLiteral(" Body ")));
    EXPECT_EQ(backend->shown().back().body, QStringLiteral("Body"));
    EXPECT_EQ(backend->initializeCount(), 1) << "initialised once per run";
}

TEST_F(DesktopLocalNotificationServiceTest, aKnownTextKeyIsShownInTheInterfaceLanguage)
{
    const QString translated = LabelTranslation::translate(QStringLiteral("announcement_detail_title"));
    // The expected title comes from the same translation lookup, so the test holds in whatever
    // language is active; this guard stops two empty strings from passing as a match.
    ASSERT_FALSE(translated.isEmpty());
    const NotificationPayload payload =
        localPayload({{"type", "announcement_sent"}, {"companyId", "c1"}, {"route", "announcement_detail"}, {"announcementId", "a1"}});
    // Only the title has a text key. It replaces the stored title, while the body, whose key is
    // nullopt, stays as stored.
    showNow(DesktopInboxNotification(payload, QStringLiteral("Duyuru (server)"), QStringLiteral("Body as stored"),
                                     NotificationTextKey{QStringLiteral("announcement_detail_title"), {}}, std::nullopt));
    ASSERT_EQ(backend->shown().size(), 1u);
    EXPECT_EQ(backend->shown()[0].title, translated);
    EXPECT_EQ(backend->shown()[0].body, QStringLiteral("Body as stored"));
}

TEST_F(DesktopLocalNotificationServiceTest, aClickWhoseTapTextNoLongerDecodesDoesNothing)
{
    const NotificationPayload payload =
        localPayload({{"type", "order_created"}, {"companyId", "c1"}, {"route", "order_detail"}, {"orderId", "o1"}});
    // Valid JSON, but with the type alone: company, route and record id are absent. Neither
    // callback may run, so the window is not raised for a click that leads nowhere.
    Q_EMIT backend->activated(QStringLiteral(R"({"type":"order_created"})"));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(raises, 0);
}

TEST_F(DesktopLocalNotificationServiceTest, localOnlyModeDoesNothingAndAMissingServiceIsRetried)
{
    const NotificationPayload payload =
        localPayload({{"type", "order_created"}, {"companyId", "c1"}, {"route", "order_detail"}, {"orderId", "o1"}});
    // The unsupported state comes first, while the backend is still untouched, so a count of 0
    // proves that neither showing nor an explicit ensureInitialized() reached it.
    supported = false;
    showNow(DesktopInboxNotification(payload, std::nullopt, std::nullopt));
    auto initializing = service->ensureInitialized();
    EXPECT_TRUE(initializing.isReady());
    EXPECT_EQ(backend->initializeCount(), 0);
    EXPECT_TRUE(backend->shown().empty());

    supported = true;
    backend->missing = true;
    {
        // The capture lives in its own block, so the successful show further down is not part of
        // the counted lines.
        test::DebugLogCapture log;
        showNow(DesktopInboxNotification(payload, std::nullopt, std::nullopt));
        showNow(DesktopInboxNotification(payload, std::nullopt, std::nullopt));
        // Two failed shows give two lines, one for each attempt.
        EXPECT_EQ(log.lines().size(), 2);
        for (const QString &line : log.lines())
            EXPECT_TRUE(line.startsWith(DesktopLocalNotificationService::kMissingPluginLine)) << line.toStdString();
    }
    // A failure is not remembered as a finished initialisation: the count reaches 2 here, whereas
    // after a success it stays at 1.
    EXPECT_EQ(backend->initializeCount(), 2) << "each call asks again";
    backend->missing = false;
    showNow(DesktopInboxNotification(payload, std::nullopt, std::nullopt));
    EXPECT_TRUE(service->isInitialized());
    // Just the last notice is there. The two that met the missing service were dropped, not queued
    // for later.
    EXPECT_EQ(backend->shown().size(), 1u);
}

} // namespace
