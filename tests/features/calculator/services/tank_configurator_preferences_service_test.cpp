/*
 * Checks how the configurator's last layout is kept as one JSON text in the preferences. Saving
 * and loading are tested as a round trip, then load() is fed values written directly under the
 * same key. Unusable values give no model, while an object with odd fields is repaired field by
 * field. Log output is captured too, because only text that fails to parse may be reported.
 */
#include "features/calculator/services/tank_configurator_preferences_service.h"

#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/debug_log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace quorvalin;

namespace {

class TankConfiguratorPreferencesServiceTest : public ::testing::Test {
protected:
    // Bypasses save() so that tests can plant values the service would not write itself.
    void store(const PreferenceValue &value) { preferences.set(QStringLiteral("configurator_state"), value); }

    // Declared before the service, which holds a pointer to it: members are built in this order
    // and destroyed in reverse.
    PreferenceStore preferences{std::make_shared<MemoryPreferenceBackend>()};
    TankConfiguratorPreferencesService service{&preferences};
};

QStringList preferencesServiceLinesStartingWith(const QStringList &lines, const QString &prefix)
{
    QStringList found;
    for (const QString &line : lines) {
        if (line.startsWith(prefix))
            found.append(line);
    }
    return found;
}

} // namespace

TEST_F(TankConfiguratorPreferencesServiceTest, savesTheLayoutAsOrderedJsonTextAndLoadsItBack)
{
    EXPECT_EQ(service.load(), std::nullopt) << "nothing stored";

    const TankConfiguratorPreferencesModel model(0, true, 20, true, 3, true, false, true);
    test::DebugLogCapture log;
    service.save(model);
    // The text is compared exactly, so key order matters. QJsonObject sorts its keys and would put
    // isOfficial before isStainless, unlike the order expected here.
    EXPECT_EQ(preferences.getString(QStringLiteral("configurator_state")),
              QStringLiteral(R"({"aFull":0,"aHalf":true,"bFull":20,"bHalf":true,"hFull":3,"hHalf":true,"isStainless":false,"isOfficial":true})"));
    EXPECT_EQ(service.load(), model);
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
}

TEST_F(TankConfiguratorPreferencesServiceTest, unusableStoredValuesGiveNothingAndOnlyUnreadableTextIsLogged)
{
    struct Case {
        const char *name;
        PreferenceValue stored;
        bool logged;
    };
    // Valid JSON that is not an object is skipped silently, as is a value of another kind; the
    // broken text is the one case that logs.
    const Case cases[] = {
        {"empty text", QString(), false},
        {"not JSON", QStringLiteral("{aFull: 2"), true},
        {"a JSON list", QStringLiteral("[2, 2, 2]"), false},
        {"a JSON text", QStringLiteral("\"configurator\""), false},
        {"JSON null", QStringLiteral("null"), false},
        {"stored as another kind", PreferenceValue(qint64(2)), false},
    };
    for (const Case &c : cases) {
        store(c.stored);
        test::DebugLogCapture log;
        EXPECT_EQ(service.load(), std::nullopt) << c.name;
        const QStringList errors = preferencesServiceLinesStartingWith(log.lines(), QStringLiteral("Configurator preferences load error: "));
        if (c.logged) {
            // An assertion rather than an expectation, because the calls to first() below need a
            // non-empty list.
            ASSERT_EQ(errors.size(), 1) << c.name;
            // The error line, then the stack trace line.
            ASSERT_EQ(log.lines().size(), 2) << c.name;
            EXPECT_EQ(log.lines().first(), errors.first()) << c.name;
            EXPECT_GT(errors.first().size(), QStringLiteral("Configurator preferences load error: ").size()) << c.name;
            EXPECT_FALSE(log.lines().last().isEmpty()) << c.name;
        } else {
            EXPECT_TRUE(log.lines().isEmpty()) << c.name << ": " << log.lines().join('\n').toStdString();
        }
    }
}

TEST_F(TankConfiguratorPreferencesServiceTest, aStoredObjectIsReadTolerantly)
{
    struct Case {
        const char *stored;
        TankConfiguratorPreferencesModel expected;
    };
    // Missing or wrongly typed fields take defaults: the texts "3" and "false" give 2 and true.
    // Sizes are then corrected: 0 full modules without a half gets the half, and a height of 4
    // with a half is lowered to 3 with a half.
    const Case cases[] = {
        {R"({"aFull":0,"aHalf":false})", TankConfiguratorPreferencesModel(0, true, 2, false, 2, false, true, false)},
        {R"({"aFull":"3","isStainless":"false","hFull":4,"hHalf":true})", TankConfiguratorPreferencesModel(2, false, 2, false, 3, true, true, false)},
    };
    for (const Case &c : cases) {
        store(QString::fromUtf8(c.stored));
        test::DebugLogCapture log;
        EXPECT_EQ(service.load(), c.expected) << c.stored;
        EXPECT_TRUE(log.lines().isEmpty()) << c.stored;
    }
}
