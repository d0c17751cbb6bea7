#include "core/app/app_version.h"
#include "host/window_title.h"

#include <QRegularExpression>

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
    // The generated header holds the project version as major.minor.patch.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))
                    .match(QString::fromLatin1(quorvalin::kAppVersion))
                    .hasMatch())
        << quorvalin::kAppVersion;
    // Compared as QStrings: GCC 12 at -O1 reports a false array-bounds overflow for
    // std::string("...") + const char* in some unity batches.
    EXPECT_EQ(windowTitle(quorvalin::buildInfoDictionary()), QStringLiteral("Quorvalin v") + QString::fromLatin1(quorvalin::kAppVersion));
}
