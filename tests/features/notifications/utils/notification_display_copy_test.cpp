/*
 * Checks which text a notification shows as its title and body, using payloads built from a few
 * cloud fields. Table cases give a stored text, a payload and the string expected for them. The
 * body has two forms, one composed from the payload's order fields and one that prefers the stored
 * body, and both are run on the same input. The last two tests cover text keys: how placeholders
 * are filled, and what is shown when the key has no text.
 */
#include "features/notifications/utils/notification_display_copy.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// Starts from an order_detail payload for order o1 and adds the extra fields, so a case lists just
// what differs. The result of tryParse is dereferenced directly, so base fields and extras
// together have to parse.
NotificationPayload displayPayload(std::initializer_list<CloudMap::Entry> extra, const char *type = "order_created")
{
    CloudMap fields{{"type", type}, {"companyId", "c1"}, {"route", "order_detail"}, {"orderId", "o1"}};
    for (const CloudMap::Entry &entry : extra)
        fields.insert(entry.first, entry.second);
    return *NotificationPayload::tryParse(fields);
}

} // namespace

TEST(NotificationDisplayCopyTest, titles)
{
    struct Case {
        const char *name;
        std::optional<QString> title;
        NotificationPayload payload;
        QString expected;
    };
    // Stored title and stage come out trimmed, and a blank one counts as absent. The raw type is
    // the last resort and keeps its spaces: the leading blank of " production_stage_changed" is
    // still there in the expected title.
    const Case cases[] = {
        {"the stored title, trimmed", QStringLiteral("  Yeni sipariş "), displayPayload({}), QStringLiteral("Yeni sipariş")},
        {"blanks count as missing", QStringLiteral("   "), displayPayload({}), QStringLiteral("order_created")},
        {"a stage change takes its stage", std::nullopt, displayPayload({{"stageName", " Kaynak "}}, "production_stage_changed"),
         QStringLiteral("Kaynak")},
        {"a stage change without stage takes the raw type", std::nullopt,
         displayPayload({{"stageName", "  "}}, " production_stage_changed"), QStringLiteral(" production_stage_changed")},
        {"other kinds ignore the stage", std::nullopt, displayPayload({{"stageName", "Kaynak"}}), QStringLiteral("order_created")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NotificationDisplayCopy::resolveTitle(c.title, c.payload), c.expected) << c.name;
}

TEST(NotificationDisplayCopyTest, bodies)
{
    struct Case {
        const char *name;
        std::optional<QString> body;
        NotificationPayload payload;
        QString expectedComposed;
        QString expectedShown;
    };
    const NotificationPayload full = displayPayload({{"orderNumber", " S-12 "}, {"workOrderLabel", "İE-7"}, {"customerTitle", " Ege Su "},
                                                     {"volumeLabel", "12 m³"}, {"materialLabel", "Steel"}});
    // The lines are number and label, customer title, then volume and material; an empty line is
    // dropped with its break. A blank label takes its separator away, but a label without a number
    // keeps it and yields " · İE-7". When volume and material are both missing, the trimmed stored
    // body serves as the last line, so "Ege" is followed by "text".
    const Case cases[] = {
        {"three lines", std::nullopt, full, QStringLiteral("S-12 · İE-7\nEge Su\n12 m³ · Steel"), QStringLiteral("S-12 · İE-7\nEge Su\n12 m³ · Steel")},
        {"a stored body wins when shown", QStringLiteral(" Bitti "), full, QStringLiteral("S-12 · İE-7\nEge Su\n12 m³ · Steel"),
         QStringLiteral("Bitti")},
        {"the material alone", std::nullopt, displayPayload({{"materialLabel", "Steel"}}), QStringLiteral("Steel"), QStringLiteral("Steel")},
        {"the number alone", std::nullopt, displayPayload({{"orderNumber", "S-12"}, {"workOrderLabel", " "}}), QStringLiteral("S-12"),
         QStringLiteral("S-12")},
        {"a label without number", std::nullopt, displayPayload({{"workOrderLabel", "İE-7"}}), QStringLiteral(" · İE-7"),
         QStringLiteral(" · İE-7")},
        {"nothing at all", std::nullopt, displayPayload({}), QString(), QString()},
        {"a blank body and nothing else", QStringLiteral("  "), displayPayload({}), QString(), QString()},
        {"the body as metrics line", QStringLiteral(" text "), displayPayload({{"customerTitle", "Ege"}}), QStringLiteral("Ege\ntext"),
         QStringLiteral("text")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NotificationDisplayCopy::resolveAndroidBody(c.body, c.payload), c.expectedComposed) << c.name;
        EXPECT_EQ(NotificationDisplayCopy::resolveShownBody(c.body, c.payload), c.expectedShown) << c.name;
    }
}

TEST(NotificationDisplayCopyTest, textKeysRenderTheirArgumentsOnce)
{
    const QHash<QString, QString> texts{{QStringLiteral("stage_title"), QStringLiteral("{stage} bitti ({stage}, {missing})")},
                                        {QStringLiteral("empty"), QString()}};
    struct Case {
        const char *name;
        NotificationTextKey key;
        std::optional<QString> expected;
    };
    // Filling is a single pass over the text. With stage = {missing} and missing = x, the inserted
    // {missing} is not looked at again, while the one written in the text becomes x. A placeholder
    // without an argument stays visible. An empty text gives no result, just like an unknown key.
    const Case cases[] = {
        {"arguments filled", {QStringLiteral("stage_title"), {{QStringLiteral("stage"), QStringLiteral("Kaynak")}}},
         QStringLiteral("Kaynak bitti (Kaynak, {missing})")},
        {"an argument holding a placeholder stays as written",
         {QStringLiteral("stage_title"), {{QStringLiteral("stage"), QStringLiteral("{missing}")}, {QStringLiteral("missing"), QStringLiteral("x")}}},
         QStringLiteral("{missing} bitti ({missing}, x)")},
        {"an unknown key", {QStringLiteral("nope"), {}}, std::nullopt},
        {"an empty text", {QStringLiteral("empty"), {}}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NotificationDisplayCopy::renderTextKey(c.key, texts), c.expected) << c.name;
}

TEST(NotificationDisplayCopyTest, aKeyTheTableLacksFallsBackToTheStoredTexts)
{
    // Both keys are unknown, so the stored texts have to appear rather than an empty string or the
    // key itself.
    const DesktopInboxNotification notification(displayPayload({}), QStringLiteral("Stored title"), QStringLiteral("Stored body"),
                                                NotificationTextKey{QStringLiteral("no_such_notification_key"), {}},
                                                NotificationTextKey{QStringLiteral("no_such_notification_key"), {}});
    EXPECT_EQ(NotificationDisplayCopy::shownTitleOf(notification), QStringLiteral("Stored title"));
    EXPECT_EQ(NotificationDisplayCopy::shownBodyOf(notification), QStringLiteral("Stored body"));
}
