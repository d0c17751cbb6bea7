/*
 * Runs the counter actions against a real controller and reads the result back through the
 * controller's getters. An action takes the controller and an axis and moves the value in steps of
 * half a module, stored as a whole count plus a half flag. The tests pin the order of the two
 * writes, the separation of the axes, when a step clears thickness overrides, and the summary
 * text. The fixture joins process-wide settings with an in-memory preference store, so set-up and
 * tear-down order matters.
 */
#include "features/calculator/widgets/dimension_counter_actions.h"

#include "core/app/deployment_settings.h"
#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/services/tank_configurator_preferences_service.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

class DimensionCounterActionsTest : public ProcessWideSettingsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the controller below takes the address of the
        // process-wide AppSettings instance.
        ProcessWideSettingsTest::SetUp();
        DeploymentSettings::setInstanceForTests(&deployment);
        controller = std::make_unique<TankConfiguratorController>(
            TankConfiguratorController::Dependencies{.settings = &AppSettings::instance(),
                                                     .currentUser = QBindable<std::shared_ptr<const AppUser>>(&user),
                                                     .preferences = &preferencesService});
    }
    void TearDown() override
    {
        // The controller goes first, while the deployment settings and the services it was given
        // are still in place; the base tear-down then mirrors SetUp by running last.
        controller.reset();
        DeploymentSettings::setInstanceForTests(nullptr);
        ProcessWideSettingsTest::TearDown();
    }

    DeploymentSettings deployment;
    QProperty<std::shared_ptr<const AppUser>> user;
    PreferenceStore preferenceStore{std::make_shared<MemoryPreferenceBackend>()};
    // Takes the address of preferenceStore, so it must be declared after it: members are built in
    // order and destroyed in reverse.
    TankConfiguratorPreferencesService preferencesService{&preferenceStore};
    std::unique_ptr<TankConfiguratorController> controller;
};

} // namespace

TEST_F(DimensionCounterActionsTest, TheFullCountIsWrittenBeforeTheHalfFlag)
{
    controller->setAFull(20);
    controller->setAHalf(false);
    // What the half flag's observers see when it changes: the full count already lowered.
    std::vector<int> fullSeenByHalf;
    // Connected only after the setters above, so the vector holds nothing but changes made by
    // toggleHalf.
    QObject::connect(controller.get(), &TankConfiguratorController::aHalfChanged, controller.get(),
                     [&] { fullSeenByHalf.push_back(controller->aFull()); });
    // From 20 without a half the toggle gives 19.5, not 20.5, so both values have to change.
    DimensionCounterActions::toggleHalf(*controller, DimensionCounterActions::Length);
    EXPECT_EQ(controller->aFull(), 19);
    EXPECT_TRUE(controller->aHalf());
    EXPECT_EQ(fullSeenByHalf, std::vector<int>{19});
}

TEST_F(DimensionCounterActionsTest, EachAxisReadsAndWritesItsOwnValues)
{
    controller->setHFull(3);
    controller->setHHalf(true);
    // Half a module up from 3.5 is 4.0: the flag clears and carries into the whole count.
    DimensionCounterActions::increment(*controller, DimensionCounterActions::Height);
    EXPECT_EQ(controller->hFull(), 4);
    EXPECT_FALSE(controller->hHalf());

    controller->setBFull(1);
    // Half a module down from 1.0 is 0.5, so the whole count drops to 0 and the flag is set.
    DimensionCounterActions::decrement(*controller, DimensionCounterActions::Width);
    EXPECT_EQ(controller->bFull(), 0);
    EXPECT_TRUE(controller->bHalf());
    // The other axes are untouched.
    EXPECT_EQ(controller->aFull(), 2);
    EXPECT_FALSE(controller->aHalf());
}

TEST_F(DimensionCounterActionsTest, AStepResetsTheThicknessOverridesOnlyWhenItChangesSomething)
{
    controller->setHFull(4);
    controller->setThicknessOverride(ThicknessComponentTarget::roof(), 4.0);
    // The height stays at 4 here, so the override must survive; the decrement below does change it
    // and clears the override.
    DimensionCounterActions::increment(*controller, DimensionCounterActions::Height);
    EXPECT_TRUE(controller->hasThicknessOverrides());
    DimensionCounterActions::decrement(*controller, DimensionCounterActions::Height);
    EXPECT_FALSE(controller->hasThicknessOverrides());
}

TEST_F(DimensionCounterActionsTest, TheSummaryUsesTheHeightModuleSizeForTheHeight)
{
    const QString en = QStringLiteral("en");
    // Height counts 1200 mm per whole module, 3 * 1200 + 500 = 4100; the width below counts 1000
    // mm, 3 * 1000 + 500 = 3500.
    EXPECT_EQ(DimensionCounterActions::summary(DimensionCounterActions::Height, 3, true, en, en, 1000, 1200, 500),
              QStringLiteral("3.5 Modules (4.10 m)"));
    EXPECT_EQ(DimensionCounterActions::summary(DimensionCounterActions::Width, 3, true, en, en, 1000, 1200, 500),
              QStringLiteral("3.5 Modules (3.50 m)"));
}
