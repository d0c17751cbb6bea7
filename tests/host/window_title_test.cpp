#include "host/window_title.h"

#include <gtest/gtest.h>

using quorvalin::windowTitle;

TEST(WindowTitleTest, followsTheVersionEntry)
{
    const QString key = QStringLiteral("CFBundleShortVersionString");
    const struct {
        std::optional<QVariantMap> info;
        const char *expected;
    } cases[] = {
        {QVariantMap{{key, QStringLiteral("1.4.2")}}, "Quorvalin v1.4.2"},
        {QVariantMap{{key, QStringLiteral(" 2.0 beta")}}, "Quorvalin v 2.0 beta"},
        {QVariantMap{{key, 1.4}}, "Quorvalin"},
        {QVariantMap{{key, 3}}, "Quorvalin"},
        {QVariantMap{{QStringLiteral("CFBundleVersion"), QStringLiteral("7")}}, "Quorvalin"},
        {QVariantMap{}, "Quorvalin"},
        {std::nullopt, "Quorvalin"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(windowTitle(c.info).toStdString(), c.expected);
}

TEST(WindowTitleTest, buildCarriesTheProjectVersion)
{
    EXPECT_EQ(windowTitle(quorvalin::buildInfoDictionary()).toStdString(),
              "Quorvalin v" QUORVALIN_VERSION_FOR_TESTS);
}
