#include "features/calculator/models/project_status.h"

#include <gtest/gtest.h>

using namespace quorvalin;

TEST(ProjectStatusTest, textFormsKeepTheStoredNames)
{
    EXPECT_EQ(projectStatusTextForm(ProjectStatus::Normal), QStringLiteral("ProjectStatus.normal"));
    EXPECT_EQ(projectStatusTextForm(ProjectStatus::Resmi), QStringLiteral("ProjectStatus.resmi"));
}
