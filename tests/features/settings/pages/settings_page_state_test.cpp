#include "features/settings/pages/settings_hub/settings_page_state.h"

#include "core/services/app_version_service.h"
#include "features/settings/controllers/settings_pane_controller.h"
#include "features/settings/services/settings_pane_registry.h"
#include "support/coroutines.h"

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

TEST(SettingsPageState, VersionLabel)
{
    EXPECT_EQ(SettingsPageState::versionLabelOf(QStringLiteral("Quorvalin"), AppPackageInfo{QStringLiteral("1.4.0"), QStringLiteral("523")}),
              QStringLiteral("Quorvalin 1.4.0 (523)"));
    // Until the package information arrives, the product name alone.
    EXPECT_EQ(SettingsPageState::versionLabelOf(QStringLiteral("Quorvalin"), std::nullopt), QStringLiteral("Quorvalin"));
    EXPECT_EQ(SettingsPageState::versionLabelOf(QStringLiteral("Quorvalin"), AppPackageInfo{}), QStringLiteral("Quorvalin"));
}

TEST(SettingsPageState, ThePackageInformationIsTheBuiltVersionWithAWholeBuildNumber)
{
    const AppPackageInfo info = test::run(AppVersionService::load());
    EXPECT_EQ(info.version, AppVersionService::getVersion());
    bool whole = false;
    info.buildNumber.toInt(&whole);
    EXPECT_TRUE(whole) << info.buildNumber.toStdString();
    EXPECT_EQ(test::run(AppVersionService::load()), info);
}

// The menu follows the selected pane and shows a pane only while the signed-in user's menu
// offers it: the root user's archive pane is not shown to the next user.
TEST(SettingsPageState, APaneLeftOpenIsHiddenFromTheNextUser)
{
    SettingsPaneController panes(SettingsPaneController::Dependencies{});
    SettingsPaneRegistry registry;
    registry.add(SettingsPane::ArchiveEmail, SettingsPaneRegistration::page(QStringLiteral("Archive.qml")));
    AppUser root(QStringLiteral("r"), QStringLiteral("Root"), QStringLiteral("root@example.com"));
    AppUser manager(QStringLiteral("m"), QStringLiteral("Manager"), QStringLiteral("m@example.com"));
    std::optional<AppUser> signedIn = root;

    SettingsPageState::Dependencies dependencies;
    dependencies.currentUser = [&] { return signedIn; };
    dependencies.cloudAvailable = [] { return true; };
    dependencies.isManager = [] { return true; };
    dependencies.isRootUser = [](const AppUser &user) { return user.id() == QLatin1String("r"); };
    dependencies.panes = &panes;
    dependencies.registry = &registry;
    SettingsPageState state(dependencies);
    state.setMultiPane(true);

    int changes = 0;
    QObject::connect(&state, &SettingsPageState::menuChanged, [&] { ++changes; });
    panes.open(SettingsPane::ArchiveEmail);
    EXPECT_GE(changes, 1);
    ASSERT_EQ(state.compositionPanes().size(), 2);
    const QVariantMap pane = state.compositionPanes().at(1).toMap();
    EXPECT_EQ(pane.value("kind").toString(), "page");
    EXPECT_EQ(pane.value("pageSource").toString(), "Archive.qml");

    signedIn = manager;
    state.rebuild();
    EXPECT_EQ(state.compositionPanes().size(), 1);
    EXPECT_EQ(panes.selectedPane(), SettingsPane::ArchiveEmail);
    EXPECT_EQ(state.userId(), "m");
}

// The panes that hold the user form say whose form it is; the users list says it is a pane of
// this composition already.
TEST(SettingsPageState, UserFormPanesCarryTheMemberAndTheUsersListKnowsItIsEmbedded)
{
    SettingsPaneController panes(SettingsPaneController::Dependencies{});
    SettingsPaneRegistry registry;
    registry.add(SettingsPane::Profile, SettingsPaneRegistration::page(QStringLiteral("UserForm.qml")));
    registry.add(SettingsPane::Users, SettingsPaneRegistration::page(QStringLiteral("Users.qml")));
    std::optional<AppUser> signedIn = AppUser(QStringLiteral("m"), QStringLiteral("Manager"), QStringLiteral("m@example.com"));

    SettingsPageState::Dependencies dependencies;
    dependencies.currentUser = [&] { return signedIn; };
    dependencies.cloudAvailable = [] { return true; };
    dependencies.isManager = [] { return true; };
    dependencies.isRootUser = [](const AppUser &) { return false; };
    dependencies.panes = &panes;
    dependencies.registry = &registry;
    SettingsPageState state(dependencies);
    state.setMultiPane(true);

    panes.open(SettingsPane::Profile);
    ASSERT_EQ(state.compositionPanes().size(), 2);
    QVariantMap pane = state.compositionPanes().at(1).toMap();
    EXPECT_EQ(pane.value("pageSource").toString(), "UserForm.qml");
    EXPECT_TRUE(pane.value("isUserForm").toBool());
    EXPECT_EQ(pane.value("userId").toString(), "m");
    EXPECT_FALSE(pane.value("embeddedInComposition").toBool());

    panes.open(SettingsPane::Users);
    ASSERT_EQ(state.compositionPanes().size(), 2);
    pane = state.compositionPanes().at(1).toMap();
    EXPECT_EQ(pane.value("pageSource").toString(), "Users.qml");
    EXPECT_FALSE(pane.value("isUserForm").toBool());
    EXPECT_TRUE(pane.value("embeddedInComposition").toBool());
}

} // namespace
} // namespace quorvalin
