/*
 * Checks the four notification switches of a user, both as a stored document and as a value that
 * is copied with one switch changed. A missing or null switch counts as on, so an empty document
 * means that everything is wanted, while a switch of another kind is an error.
 */
#include "features/notifications/models/notification_preferences.h"

#include "platform/cloud/cloud_value.h"
#include "platform/errors/type_error.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quorvalin;

TEST(NotificationPreferencesTest, ReadsMissingAndNullFlagsAsOn)
{
    struct Row {
        CloudMap data;
        NotificationPreferences expected;
    };
    // The constructor takes orders, orderRevisions, productionStages and orderCompletions in that
    // order. In the third row orders is null and so reads as true, which gives (true, false, true,
    // false). Fields that are not switches are ignored, whatever they hold.
    const std::vector<Row> rows = {
        {CloudMap(), NotificationPreferences(true, true, true, true)},
        {CloudMap{{"orders", false}}, NotificationPreferences(false, true, true, true)},
        {CloudMap{{"orders", CloudValue()}, {"orderRevisions", false}, {"productionStages", true}, {"orderCompletions", false}},
         NotificationPreferences(true, false, true, false)},
        {CloudMap{{"updatedAt", "not a time"}, {"other", 12}}, NotificationPreferences()},
    };
    for (const Row &row : rows)
        EXPECT_EQ(NotificationPreferences::fromFirestore(row.data), row.expected);
}

TEST(NotificationPreferencesTest, AFlagOfAnotherKindFailsTheRead)
{
    for (const char *key : {"orders", "orderRevisions", "productionStages", "orderCompletions"}) {
        // Nothing is converted: neither the text "true" nor the number 1 counts as on.
        for (const CloudValue &value : {CloudValue("true"), CloudValue(1), CloudValue(CloudMap())}) {
            CloudMap data;
            data.insert(QString::fromLatin1(key), value);
            EXPECT_THROW(NotificationPreferences::fromFirestore(data), TypeError) << key;
        }
    }
}

TEST(NotificationPreferencesTest, WritesTheFourFlagsInKeyOrderAndTheServerTime)
{
    const CloudMap written = NotificationPreferences(true, false, true, false).toFirestore();
    EXPECT_EQ(written.keys(), (QStringList{"orders", "orderRevisions", "productionStages", "orderCompletions", "updatedAt"}));
    EXPECT_TRUE(written.value("orders").toBool());
    EXPECT_FALSE(written.value("orderRevisions").toBool());
    EXPECT_FALSE(written.value("orderCompletions").toBool());
    // The time is written as a placeholder that the server fills in, so no local clock value is
    // stored.
    EXPECT_TRUE(written.value("updatedAt").isSentinel());
}

TEST(NotificationPreferencesTest, CopyWithKeyReplacesOneFlag)
{
    const NotificationPreferences all;
    for (const NotificationPreferenceKey key : kNotificationPreferenceKeys) {
        const NotificationPreferences off = all.copyWithKey(key, false);
        // Switching one key off must leave the other three on, and switching it on again must give
        // back the starting value.
        for (const NotificationPreferenceKey other : kNotificationPreferenceKeys)
            EXPECT_EQ(off.valueFor(other), other != key) << int(key) << " " << int(other);
        EXPECT_EQ(off.copyWithKey(key, true), all);
    }
    EXPECT_EQ(all.copyWith({.productionStages = false}), NotificationPreferences(true, true, false, true));
}
