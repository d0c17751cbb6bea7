#include "core/models/app_config.h"

#include "platform/cloud/cloud_value.h"

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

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
    EXPECT_EQ(written.keys(), QStringList({"minRequiredVersion", "minRequiredVersionByPlatform", "recommendedVersion", "recommendedVersionByPlatform"}));
    EXPECT_EQ(written.value("minRequiredVersion").toText(), "1.4.2");
    EXPECT_EQ(written.value("minRequiredVersionByPlatform").toMap(), appConfigAllPlatforms("1.4.2"));
    EXPECT_EQ(written.value("recommendedVersionByPlatform").toMap().keys(), AppConfig::platformKeys());
    EXPECT_EQ(written.value("recommendedVersion").toText(), "1.5.0");
}

TEST(AppConfigTest, BlankVersionsLeaveTheirSummariesOut)
{
    const CloudMap noRecommended = AppConfig::seed("1.0.0", "  ").toFirestore();
    EXPECT_EQ(noRecommended.keys(), QStringList({"minRequiredVersion", "minRequiredVersionByPlatform"}));

    const CloudMap nothing = AppConfig::seed("", "").toFirestore();
    EXPECT_EQ(nothing.keys(), QStringList({"minRequiredVersionByPlatform"}));
    EXPECT_TRUE(nothing.value("minRequiredVersionByPlatform").toMap().isEmpty());
}

TEST(AppConfigTest, TheSummaryIsTheHighestVersionKeepingTheFirstOfEqualOnes)
{
    const AppConfig config({{"android", "1.10.0"}, {"ios", "1.9.9"}, {"mac", "1.10.0+7"}, {"linux", " "}, {"other", "9.9.9"}}, {});
    const CloudMap written = config.toFirestore();
    EXPECT_EQ(written.value("minRequiredVersion").toText(), "1.10.0");
    // Only platform keys are written, in their fixed order.
    EXPECT_EQ(written.value("minRequiredVersionByPlatform").toMap().keys(), QStringList({"ios", "android", "mac", "linux"}));
}
