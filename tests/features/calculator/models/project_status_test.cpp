/*
 * Pins the text forms and integer values of the two project statuses and the mapping from the
 * official flag, so that renaming or reordering the enumerators fails here.
 */
#include "features/calculator/models/project_status.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(ProjectStatusTest, textFormsKeepTheStoredNames)
{
    EXPECT_EQ(projectStatusTextForm(ProjectStatus::Normal), QStringLiteral("ProjectStatus.normal"));
    EXPECT_EQ(projectStatusTextForm(ProjectStatus::Resmi), QStringLiteral("ProjectStatus.resmi"));
}

TEST(ProjectStatusTest, officialTanksArePricedAsResmi)
{
    EXPECT_EQ(projectStatusForOfficial(true), ProjectStatus::Resmi);
    EXPECT_EQ(projectStatusForOfficial(false), ProjectStatus::Normal);
    EXPECT_EQ(static_cast<int>(ProjectStatus::Normal), 0);
    EXPECT_EQ(static_cast<int>(ProjectStatus::Resmi), 1);
}
