#include "features/settings/controllers/about_page_controller.h"

#include "core/utils/label_translation.h"
#include "platform/errors/state_error.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

AboutPageController::Dependencies dependencies(std::function<QCoro::Task<AppPackageInfo>()> load, QStringList *copied = nullptr)
{
    AboutPageController::Dependencies result;
    result.loadPackageInfo = std::move(load);
    result.localYear = [] { return 2026; };
    result.supportContactEmail = [] { return QStringLiteral("destek@firma.test"); };
    result.copyToClipboard = [copied](const QString &text) {
        if (copied)
            copied->push_back(text);
    };
    result.showCopied = [](QQuickItem *) {};
    return result;
}

QCoro::Task<AppPackageInfo> packageOf(QString version)
{
    co_return AppPackageInfo{version, QStringLiteral("523")};
}

QCoro::Task<AppPackageInfo> failingLoad()
{
    throw StateError(QStringLiteral("no package information"));
    co_return AppPackageInfo{};
}

TEST(AboutPageController, ShowsVersionBuildAndTheYearOfTheLocalDate)
{
    struct Case {
        const char *version;
        QString shown;
    };
    const Case cases[]{{"0.9.3", QStringLiteral("0.9.3 BETA")}, {"1.4.0", QStringLiteral("1.4.0")}};
    for (const Case &c : cases) {
        AboutPageController controller(dependencies([&c] { return packageOf(QString::fromLatin1(c.version)); }));
        EXPECT_TRUE(controller.isLoading());
        test::run(controller.load());
        EXPECT_FALSE(controller.isLoading());
        ASSERT_TRUE(controller.hasMetadata());
        const QString expected = QStringLiteral("%1 %2 \u00B7 %3 523")
                                     .arg(LabelTranslation::translate(QStringLiteral("about_version_label")), c.shown,
                                          LabelTranslation::translate(QStringLiteral("about_build_label")));
        EXPECT_EQ(controller.versionLine(), expected);
        EXPECT_TRUE(controller.copyright().contains(QStringLiteral("2026")));
        EXPECT_FALSE(controller.copyright().contains(QStringLiteral("{year}")));
    }
}

TEST(AboutPageController, AFailedReadEndsLoadingWithoutMetadataAndPassesTheFailureOn)
{
    AboutPageController controller(dependencies(failingLoad));
    EXPECT_THROW(test::run(controller.load()), StateError);
    EXPECT_FALSE(controller.isLoading());
    EXPECT_FALSE(controller.hasMetadata());
    EXPECT_TRUE(controller.versionLine().isEmpty());
}

TEST(AboutPageController, CopiesTheConfiguredAddress)
{
    QStringList copied;
    AboutPageController controller(dependencies([] { return packageOf(QStringLiteral("1.0.0")); }, &copied));
    controller.copyContactEmail(nullptr);
    EXPECT_EQ(copied, QStringList{QStringLiteral("destek@firma.test")});
}

} // namespace
} // namespace quorvalin
