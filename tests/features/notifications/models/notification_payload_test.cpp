/*
 * Checks how a map of fields becomes a notification payload, how a payload is written as tap text
 * and read back, and how a stored inbox entry is turned into what the desktop shows. The parsing
 * cases start from a small valid map and change a field or two, so each result can be put down to
 * that change. Reading a payload directly is stricter than reading an inbox entry: a display field
 * of the wrong kind can fail the first, while the second treats it as missing.
 */
#include "features/notifications/models/desktop_inbox_notification.h"
#include "features/notifications/models/notification_payload.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// The smallest order entry that parses. Each of its four fields is required: the cases below take
// them out one at a time and the parse fails every time.
CloudMap orderEntryFields()
{
    return CloudMap{{"type", "production_stage_changed"}, {"companyId", "c1"}, {"route", "order_detail"}, {"orderId", "o1"}};
}

// The map is taken by value, so the caller's map stays as it was. An existing key gets the new
// value, which is how a case replaces "type" with an empty text.
CloudMap payloadFieldsWith(CloudMap map, const QString &key, CloudValue value)
{
    map.insert(key, std::move(value));
    return map;
}

CloudMap payloadFieldsWithout(CloudMap map, const QString &key)
{
    map.remove(key);
    return map;
}

} // namespace

TEST(NotificationPayloadTest, parsesOnlyMapsThatDescribeAValidPayload)
{
    struct Case {
        const char *name;
        CloudMap fields;
        bool parses;
    };
    const CloudMap announcement{{"type", "announcement_sent"}, {"companyId", "c1"}, {"route", "announcement_detail"}, {"announcementId", "a1"}};
    // The route decides which id must be present and non-empty: order_detail needs orderId and
    // does not accept offerId f1 in its place, while offer_detail_edit fails without offerId
    // although orderId o1 is there. Display fields may be null or empty, but a number as stageName
    // fails the whole parse. An id the route does not need is handled less strictly when it is
    // offerId (5 reads as absent) than when it is discountRequestId (a map fails).
    const Case cases[] = {
        {"an order entry", orderEntryFields(), true},
        {"no type", payloadFieldsWithout(orderEntryFields(), "type"), false},
        {"empty type", payloadFieldsWith(orderEntryFields(), "type", ""), false},
        {"a number as type", payloadFieldsWith(orderEntryFields(), "type", 3), false},
        {"no company", payloadFieldsWithout(orderEntryFields(), "companyId"), false},
        {"no route", payloadFieldsWithout(orderEntryFields(), "route"), false},
        {"an unknown route", payloadFieldsWith(orderEntryFields(), "route", "order_list"), false},
        {"the order route without its id", payloadFieldsWithout(orderEntryFields(), "orderId"), false},
        {"the order route with an empty id, though an offer is named",
         payloadFieldsWith(payloadFieldsWith(orderEntryFields(), "orderId", ""), "offerId", "f1"), false},
        {"the edit route needs an offer", payloadFieldsWith(payloadFieldsWith(orderEntryFields(), "route", "offer_detail_edit"), "offerId", "f1"), true},
        {"the edit route without one", payloadFieldsWith(orderEntryFields(), "route", "offer_detail_edit"), false},
        {"an announcement", announcement, true},
        {"an announcement with an empty order id", payloadFieldsWith(announcement, "orderId", ""), true},
        {"a null display field", payloadFieldsWith(orderEntryFields(), "stageName", nullptr), true},
        {"an empty display field", payloadFieldsWith(orderEntryFields(), "customerTitle", ""), true},
        {"a number as stage name", payloadFieldsWith(orderEntryFields(), "stageName", 2), false},
        {"a map as discount request", payloadFieldsWith(orderEntryFields(), "discountRequestId", CloudMap{}), false},
        {"a number as offer id of an order entry (read as absent)", payloadFieldsWith(orderEntryFields(), "offerId", 5), true},
    };
    // The optional result alone tells success from failure; invalid fields do not raise an
    // exception.
    for (const Case &c : cases)
        EXPECT_EQ(NotificationPayload::tryParse(c.fields).has_value(), c.parses) << c.name;
}

TEST(NotificationPayloadTest, emptyIdsAreAbsentWhileEmptyDisplayTextsStay)
{
    const CloudMap fields{{"type", "announcement_sent"}, {"companyId", "c1"}, {"route", "announcement_detail"},
                          {"announcementId", "a1"}, {"orderId", ""}, {"customerTitle", ""}};
    const std::optional<NotificationPayload> payload = NotificationPayload::tryParse(fields);
    ASSERT_TRUE(payload);
    // An empty id could not open anything, so it reads as absent, whereas an empty customer title
    // is kept as a present, empty text.
    EXPECT_FALSE(payload->orderId());
    EXPECT_EQ(payload->customerTitle(), QString());
    // The difference survives encoding: orderId is left out of the tap text, customerTitle is
    // written as "".
    EXPECT_EQ(payload->encodeTapPayload(),
              QStringLiteral(R"({"type":"announcement_sent","companyId":"c1","route":"announcement_detail","announcementId":"a1","customerTitle":""})"));
}

TEST(NotificationPayloadTest, theTapTextKeepsTheFixedKeyOrderAndComesBackEqual)
{
    // Given in reverse order: the tap text still follows the fixed one.
    const CloudMap fields{{"materialLabel", "Steel"}, {"volumeLabel", "12 m³"}, {"customerTitle", "Ege \"Su\""},
                          {"workOrderLabel", "İE-7"}, {"offerNumber", "F-2"}, {"orderNumber", "S-1"},
                          {"stageName", "Kaynak"}, {"discountRequestId", "d1"}, {"announcementId", "a1"},
                          {"offerId", "f1"}, {"orderId", "o1"}, {"route", "order_detail"}, {"companyId", "c1"},
                          {"type", "production_stage_changed"}};
    const std::optional<NotificationPayload> payload = NotificationPayload::tryParse(fields);
    ASSERT_TRUE(payload);
    const QString text = payload->encodeTapPayload();
    // Quotes inside a value are escaped, as in the customer title, while letters such as İ and ³
    // are written as they are and not as numeric escapes.
    EXPECT_EQ(text, QStringLiteral(R"({"type":"production_stage_changed","companyId":"c1","route":"order_detail","orderId":"o1",)"
                                   R"("offerId":"f1","announcementId":"a1","discountRequestId":"d1","stageName":"Kaynak",)"
                                   R"("orderNumber":"S-1","offerNumber":"F-2","workOrderLabel":"İE-7","customerTitle":"Ege \"Su\"",)"
                                   R"("volumeLabel":"12 m³","materialLabel":"Steel"})"));
    // The map itself already has the fixed order, although "type" was given last.
    EXPECT_EQ(payload->toTapPayloadMap().keys().first(), QStringLiteral("type"));
    // Decoding has to bring back every field, since the comparison covers the whole payload and
    // not just the ids.
    EXPECT_EQ(NotificationPayload::decodeTapPayload(text), payload);
}

TEST(NotificationPayloadTest, tapTextsThatDoNotDescribeAPayloadDecodeToNothing)
{
    // The texts fail at different points: two are no JSON at all, two are valid JSON but an array
    // or a plain string, one object has no route, one has a number as stageName, and one lacks its
    // closing brace. Each gives an empty optional.
    const char *texts[] = {
        "",
        "not json",
        R"(["type","companyId"])",
        R"({"type":"order_created","companyId":"c1","orderId":"o1"})",
        R"({"type":"order_created","companyId":"c1","route":"order_detail","orderId":"o1","stageName":4})",
        R"({"type":"order_created","companyId":"c1","route":"order_detail","orderId":"o1")",
        "\"text\"",
    };
    for (const char *text : texts)
        EXPECT_FALSE(NotificationPayload::decodeTapPayload(QString::fromUtf8(text))) << text;
}

TEST(DesktopInboxNotificationTest, readsTextsAndKeysAndIgnoresFieldsOfOtherKinds)
{
    CloudMap data = orderEntryFields();
    data.insert("createdAt", CloudTimestamp(5));
    data.insert("title", "  Kaynak bitti ");
    // A number where text is expected: the body is then missing, but the entry is still read.
    data.insert("body", 7);
    data.insert("titleKey", "notification_stage_title");
    data.insert("titleArgs", CloudMap{{"stage", "Kaynak"}, {"count", 3}});
    data.insert("bodyKey", "");
    data.insert("customerTitle", 12); // not text: as if missing
    const std::optional<DesktopInboxNotification> entry = DesktopInboxNotification::fromFirestore(data);
    ASSERT_TRUE(entry);
    // The title is kept exactly as stored, with its surrounding spaces.
    EXPECT_EQ(entry->title(), QStringLiteral("  Kaynak bitti "));
    EXPECT_FALSE(entry->body());
    EXPECT_FALSE(entry->payload().customerTitle());
    ASSERT_TRUE(entry->titleKey());
    EXPECT_EQ(entry->titleKey()->key, QStringLiteral("notification_stage_title"));
    // Only text arguments are kept: {"stage": "Kaynak", "count": 3} leaves the single pair for
    // "stage".
    const std::vector<std::pair<QString, QString>> args{{QStringLiteral("stage"), QStringLiteral("Kaynak")}};
    EXPECT_EQ(entry->titleKey()->args, args);
    EXPECT_FALSE(entry->bodyKey()) << "an empty key is no key";

    data.insert("type", 1);
    EXPECT_FALSE(DesktopInboxNotification::fromFirestore(data)) << "a non-text type drops the entry";
}
