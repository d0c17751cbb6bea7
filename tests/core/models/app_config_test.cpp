/*
 * Checks how per-platform version requirements are built, written to a cloud map, read back and
 * looked up. The tests make a config by seed or directly from two version maps, pass it through
 * toFirestore and fromFirestore, and compare platform maps and summary texts. Reading is driven by
 * a table in which a non-empty error text turns a row from comparing values into expecting a
 * FormatError. Each test builds its own values, so their order does not matter.
 */
#include "core/models/app_config.h"

#include "platform/cloud/cloud_value.h"
#include "platform/errors/format_error.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

// Takes its keys from platformKeys(), so the expectation follows that list when a platform is
// added.
CloudMap appConfigAllPlatforms(const QString &version)
{
    CloudMap map;
    for (const QString &platform : AppConfig::platformKeys())
        map.insert(platform, version);
    return map;
}

} // namespace

TEST(AppConfigTest, TheSeedNamesTheTrimmedVersionsForEveryPlatformInOrder)
{
    const CloudMap written = AppConfig::seed(" 1.4.2 ", "1.5.0").toFirestore();
    // The keys are compared as an ordered list, so the position of a field counts as much as its
    // presence.
    EXPECT_EQ(written.keys(), QStringList({"minRequiredVersion", "minRequiredVersionByPlatform", "recommendedVersion", "recommendedVersionByPlatform"}));
    EXPECT_EQ(written.value("minRequiredVersion").toText(), "1.4.2");
    EXPECT_EQ(written.value("minRequiredVersionByPlatform").toMap(), appConfigAllPlatforms("1.4.2"));
    EXPECT_EQ(written.value("recommendedVersionByPlatform").toMap().keys(), AppConfig::platformKeys());
    EXPECT_EQ(written.value("recommendedVersion").toText(), "1.5.0");
}

TEST(AppConfigTest, BlankVersionsLeaveTheirSummariesOut)
{
    // The two spaces trim to nothing, so the recommended summary and its platform map both
    // disappear.
    const CloudMap noRecommended = AppConfig::seed("1.0.0", "  ").toFirestore();
    EXPECT_EQ(noRecommended.keys(), QStringList({"minRequiredVersion", "minRequiredVersionByPlatform"}));

    // The two maps are not treated alike: without versions the minimum's platform map is still
    // written, empty, while the recommended one is left out.
    const CloudMap nothing = AppConfig::seed("", "").toFirestore();
    EXPECT_EQ(nothing.keys(), QStringList({"minRequiredVersionByPlatform"}));
    EXPECT_TRUE(nothing.value("minRequiredVersionByPlatform").toMap().isEmpty());
}

TEST(AppConfigTest, TheSummaryIsTheHighestVersionKeepingTheFirstOfEqualOnes)
{
    // 1.10.0 beats 1.9.9 because 10 is above 9 as a number. "1.10.0+7" ranks equal to it, so the
    // first one stays and the summary has no build suffix. "other" would win with 9.9.9 if keys
    // outside the platform list counted.
    const AppConfig config({{"android", "1.10.0"}, {"ios", "1.9.9"}, {"mac", "1.10.0+7"}, {"linux", " "}, {"other", "9.9.9"}}, {});
    const CloudMap written = config.toFirestore();
    EXPECT_EQ(written.value("minRequiredVersion").toText(), "1.10.0");
    // Only platform keys are written, in their fixed order.
    EXPECT_EQ(written.value("minRequiredVersionByPlatform").toMap().keys(), QStringList({"ios", "android", "mac", "linux"}));
}

namespace {

// The minimum a document gives for each platform, or the error message of the read.
struct AppConfigReadCase {
    const char *name;
    CloudMap data;
    QString error; // empty: the read succeeds
    // Both expected maps are compared only in rows without an error.
    QHash<QString, QString> minimum;
    QHash<QString, QString> recommended;
};

} // namespace

TEST(AppConfigTest, ReadingTakesThePlatformMapFirstAndTheSingleTextAsFallback)
{
    // The single text applies to all platforms, so rows that fall back to it take their
    // expectation from seed. A map with one usable entry wins and is not filled up: ios 3.0.0
    // beside the text 2.0.0 gives ios alone. A missing, blank or mistyped minimum has its own
    // message each, whereas an unreadable recommended version fails nothing.
    const AppConfigReadCase cases[] = {
        {"only the single minimum", {{"minRequiredVersion", "2.0.0"}}, {}, AppConfig::seed("2.0.0", "").minRequiredVersionByPlatform(), {}},
        {"the map wins over the single text",
         {{"minRequiredVersionByPlatform", CloudMap{{"ios", "3.0.0"}}}, {"minRequiredVersion", "2.0.0"}},
         {},
         {{"ios", "3.0.0"}},
         {}},
        {"an empty map falls back to the single text",
         {{"minRequiredVersionByPlatform", CloudMap{{"mac", "  "}}}, {"minRequiredVersion", " 1.2.0 "}},
         {},
         AppConfig::seed("1.2.0", "").minRequiredVersionByPlatform(),
         {}},
        {"map values are trimmed; blanks, non-texts and other keys are left out",
         {{"minRequiredVersionByPlatform", CloudMap{{"linux", " 1.3.0 "}, {"mac", ""}, {"ios", 3}, {"beos", "9.0.0"}}}},
         {},
         {{"linux", "1.3.0"}},
         {}},
        {"a number instead of the map, without a single text", {{"minRequiredVersionByPlatform", 5}}, "Missing minRequiredVersion field.", {}, {}},
        {"no minimum at all", {{"recommendedVersion", "1.0.0"}}, "Missing minRequiredVersion field.", {}, {}},
        {"a null minimum", {{"minRequiredVersion", CloudValue()}}, "Missing minRequiredVersion field.", {}, {}},
        {"a blank single minimum", {{"minRequiredVersion", "  "}}, "Empty minRequiredVersion field.", {}, {}},
        {"a single minimum that is a map of blanks", {{"minRequiredVersion", CloudMap{{"mac", " "}}}}, "Empty minRequiredVersion field.", {}, {}},
        {"a single minimum of another type", {{"minRequiredVersion", true}}, "Invalid minRequiredVersion field.", {}, {}},
        {"recommended versions from the map, an invalid one reads as none",
         {{"minRequiredVersion", "1.0.0"}, {"recommendedVersionByPlatform", CloudMap{{"mac", "1.1.0"}}}, {"recommendedVersion", "2.0.0"}},
         {},
         AppConfig::seed("1.0.0", "").minRequiredVersionByPlatform(),
         {{"mac", "1.1.0"}}},
        {"an unreadable recommended version is none", {{"minRequiredVersion", "1.0.0"}, {"recommendedVersion", 7}}, {}, AppConfig::seed("1.0.0", "").minRequiredVersionByPlatform(), {}},
    };
    for (const AppConfigReadCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.error.isEmpty()) {
            // A try block instead of EXPECT_THROW, because the message has to be compared too: it
            // is what tells missing, empty and invalid apart.
            try {
                AppConfig::fromFirestore(c.data);
                // Without this a read that returns normally would pass the row unnoticed.
                ADD_FAILURE() << "read without error";
            } catch (const FormatError &error) {
                EXPECT_EQ(error.message(), c.error);
            }
            continue;
        }
        const AppConfig config = AppConfig::fromFirestore(c.data);
        EXPECT_EQ(config.minRequiredVersionByPlatform(), c.minimum);
        EXPECT_EQ(config.recommendedVersionByPlatform(), c.recommended);
    }
}

TEST(AppConfigTest, APlatformsVersionIsTrimmedAndBlankMeansNone)
{
    const AppConfig config({{"mac", " 2.1.0 "}, {"linux", " "}}, {{"ios", "3.0.0"}});
    // Both sides are trimmed: " mac " finds the key mac, and " 2.1.0 " comes back as 2.1.0.
    EXPECT_EQ(config.minRequiredVersionFor(" mac "), "2.1.0");
    EXPECT_EQ(config.minRequiredVersionFor("linux"), std::nullopt);
    // The recommended 3.0.0 for ios does not stand in for a minimum; each lookup uses its own map.
    EXPECT_EQ(config.minRequiredVersionFor("ios"), std::nullopt);
    EXPECT_EQ(config.minRequiredVersionFor("  "), std::nullopt);
    EXPECT_EQ(config.recommendedVersionFor("ios"), "3.0.0");
}

TEST(AppConfigTest, TheRecommendedVersionsAreCompletedFromTheMinimums)
{
    // A minimum is copied only where the recommended value is missing or blank. In the last row
    // linux keeps 1.1.0 although its minimum is 1.2.0, and web, which has no minimum, neither asks
    // for a backfill nor gets lost.
    const struct {
        const char *name;
        AppConfig::VersionMap minimum;
        AppConfig::VersionMap recommended;
        bool needsBackfill;
        AppConfig::VersionMap afterBackfill;
    } cases[] = {
        {"no minimum", {}, {}, false, {}},
        {"nothing recommended", {{"linux", "1.0.0"}}, {}, true, {{"linux", "1.0.0"}}},
        {"one platform lacks its value",
         {{"ios", "1.0.0"}, {"linux", "1.2.0"}},
         {{"ios", "1.5.0"}},
         true,
         {{"ios", "1.5.0"}, {"linux", "1.2.0"}}},
        {"a blank recommended value counts as missing", {{"linux", "1.2.0"}}, {{"linux", " "}}, true, {{"linux", "1.2.0"}}},
        {"complete", {{"linux", "1.2.0"}}, {{"linux", "1.1.0"}, {"web", "2.0.0"}}, false, {{"linux", "1.1.0"}, {"web", "2.0.0"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const AppConfig config(c.minimum, c.recommended);
        EXPECT_EQ(config.needsRecommendedBackfill(), c.needsBackfill);
        // Also called when no backfill is needed, which checks that it then changes nothing.
        const AppConfig completed = config.backfillRecommendedFromMin();
        EXPECT_EQ(completed.recommendedVersionByPlatform(), c.afterBackfill);
        EXPECT_EQ(completed.minRequiredVersionByPlatform(), c.minimum);
    }
}

// The summary compares versions by number: 1.10.0 is above 1.4.0 although it sorts before it as text.
TEST(AppConfigTest, TheWrittenMinimumIsTheNumericallyHighestAndReadsBack)
{
    const AppConfig config({{"ios", "1.4.0"}, {"mac", "1.10.0"}}, {});
    const CloudMap written = config.toFirestore();
    EXPECT_EQ(written.value("minRequiredVersion").toText(), "1.10.0");
    const AppConfig read = AppConfig::fromFirestore(written);
    // The document holds the summary 1.10.0 next to the map. Since the map wins on reading, ios
    // keeps 1.4.0 and is not raised to the summary.
    EXPECT_EQ(read.minRequiredVersionByPlatform(), config.minRequiredVersionByPlatform());
    EXPECT_TRUE(read.recommendedVersionByPlatform().isEmpty());
}
