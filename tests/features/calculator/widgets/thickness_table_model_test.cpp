/*
 * Drives a real configurator controller and watches how the table model for thicknesses reports
 * the changes to its views. A change goes from the controller to the model, which emits the
 * narrowest signal that fits: changed data for an override, inserted or removed rows for another
 * layer count, a new weight text for another tank size. The rows run from the roof down through
 * the wall layers, highest first, to the base.
 */
#include "features/calculator/widgets/thickness_table_model.h"

#include "core/app/deployment_settings.h"
#include "core/stores/app_settings.h"
#include "core/stores/app_settings_test_support.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/calculator/services/tank_configurator_preferences_service.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

class ThicknessTableModelTest : public ProcessWideSettingsTest {
protected:
    void SetUp() override
    {
        ProcessWideSettingsTest::SetUp();
        // Set before the controller is made, so that whatever reads the settings during
        // construction already finds this instance.
        DeploymentSettings::setInstanceForTests(&deployment);
        controller = std::make_unique<TankConfiguratorController>(
            TankConfiguratorController::Dependencies{.settings = &AppSettings::instance(),
                                                     .currentUser = QBindable<std::shared_ptr<const AppUser>>(&user),
                                                     .preferences = &preferencesService});
        model = std::make_unique<ThicknessTableModel>(*controller, nullptr);
    }
    void TearDown() override
    {
        // Against the order of construction: the model holds a reference to the controller, and
        // the controller points to the settings and preferences. The shared instance is cleared
        // last, before the member it points to is destroyed.
        model.reset();
        controller.reset();
        DeploymentSettings::setInstanceForTests(nullptr);
        ProcessWideSettingsTest::TearDown();
    }

    QVariant cell(int row, ThicknessTableModel::Role role) const { return model->data(model->index(row), role); }

    DeploymentSettings deployment;
    QProperty<std::shared_ptr<const AppUser>> user;
    // Declared before the service, which takes its address. The memory backend starts empty for
    // each test, so the controller begins with its default tank.
    PreferenceStore preferenceStore{std::make_shared<MemoryPreferenceBackend>()};
    TankConfiguratorPreferencesService preferencesService{&preferenceStore};
    std::unique_ptr<TankConfiguratorController> controller;
    std::unique_ptr<ThicknessTableModel> model;
};

} // namespace

TEST_F(ThicknessTableModelTest, AnOverrideChangesItsRowInPlace)
{
    ASSERT_EQ(model->rowCount(), 4); // roof, two layers, base
    QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(model.get(), &QAbstractItemModel::dataChanged);
    // Layer indexes count from the bottom and rows from the top: with two layers, index 1 is row 1
    // and index 0 is row 2.
    controller->setThicknessOverride(ThicknessComponentTarget::wallLayer(1), 5.0);

    // A reset would make a view rebuild its rows and lose its position, so the change has to
    // arrive as dataChanged for one row.
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_TRUE(cell(1, ThicknessTableModel::OverriddenRole).toBool());
    EXPECT_FALSE(cell(2, ThicknessTableModel::OverriddenRole).toBool());
    EXPECT_EQ(cell(1, ThicknessTableModel::ThicknessTextRole).toString(), QStringLiteral("5.0 mm"));
    EXPECT_EQ(cell(1, ThicknessTableModel::TargetKindRole).toInt(), int(ThicknessComponentKind::WallLayer));
    EXPECT_EQ(cell(1, ThicknessTableModel::LayerIndexRole).toInt(), 1);
    // The roof has no layer, which the role reports as -1.
    EXPECT_EQ(cell(0, ThicknessTableModel::LayerIndexRole).toInt(), -1);
}

TEST_F(ThicknessTableModelTest, ANewLayerIsInsertedBelowTheRoof)
{
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    // Half a module more in height adds a third layer on top of the two full ones.
    controller->setHHalf(true);
    ASSERT_EQ(inserted.count(), 1);
    // The arguments of rowsInserted are parent, first and last; 1 and 1 mean a single new row
    // directly below the roof.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 1);
    ASSERT_EQ(model->rowCount(), 5);
    EXPECT_EQ(cell(1, ThicknessTableModel::LabelRole).toString(), QStringLiteral("3. Layer Modules (1/2)"));
    // The lower layers keep their numbers and only move down: the first layer is now in row 3 and
    // the base in row 4.
    EXPECT_EQ(cell(3, ThicknessTableModel::LabelRole).toString(), QStringLiteral("1. Layer Modules"));
    EXPECT_EQ(cell(4, ThicknessTableModel::LabelRole).toString(), QStringLiteral("Base Panels"));

    controller->setHHalf(false);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(cell(1, ThicknessTableModel::LabelRole).toString(), QStringLiteral("2. Layer Modules"));
}

TEST_F(ThicknessTableModelTest, TheWeightFollowsTheTank)
{
    const QString before = model->weightText();
    EXPECT_FALSE(before.isEmpty());
    // The spy is made after the first text has been read, so it counts only the signal of the
    // change below.
    QSignalSpy weight(model.get(), &ThicknessTableModel::weightTextChanged);
    controller->setAFull(6);
    EXPECT_EQ(weight.count(), 1);
    EXPECT_NE(model->weightText(), before);
}
