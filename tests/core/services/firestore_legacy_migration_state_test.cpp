/*
 * Checks that a company's migration mark is a boolean stored under a prefix plus the trimmed
 * company id, and that marking, asking and key building agree on that trimming.
 */
#include "core/services/firestore_legacy_migration_constants.h"
#include "core/services/firestore_legacy_migration_state.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

TEST(FirestoreLegacyMigrationStateTest, TheMarkIsOneTrimmedKeyPerCompany)
{
    EXPECT_EQ(FirestoreLegacyMigrationConstants::completionKey(QStringLiteral(" company ")), "legacy_migration_complete_company");
    EXPECT_EQ(FirestoreLegacyMigrationConstants::completionKey(QStringLiteral("c1")), "legacy_migration_complete_c1");

    PreferenceStore store(std::make_shared<MemoryPreferenceBackend>());
    const FirestoreLegacyMigrationState state(&store);
    EXPECT_FALSE(run(state.isComplete(QStringLiteral("company"))));
    // A blank id never reaches the store. Otherwise every blank id would trim to the same bare
    // prefix and leave a mark that belongs to no company.
    for (const char *blank : {"", "  "}) {
        run(state.markComplete(QString::fromLatin1(blank)));
        EXPECT_FALSE(run(state.isComplete(QString::fromLatin1(blank))));
    }
    EXPECT_TRUE(store.keys().isEmpty());

    // Marked with a leading space and asked for with trailing ones, yet both lead to the one key
    // in the store.
    run(state.markComplete(QStringLiteral(" company")));
    EXPECT_EQ(store.keys(), QStringList{"legacy_migration_complete_company"});
    EXPECT_EQ(store.getBool(QStringLiteral("legacy_migration_complete_company")), true);
    EXPECT_TRUE(run(state.isComplete(QStringLiteral("company  "))));
    EXPECT_FALSE(run(state.isComplete(QStringLiteral("c1"))));
    // A mark of another kind is no mark.
    store.setString(QStringLiteral("legacy_migration_complete_c1"), QStringLiteral("true"));
    EXPECT_FALSE(run(state.isComplete(QStringLiteral("c1"))));
}
