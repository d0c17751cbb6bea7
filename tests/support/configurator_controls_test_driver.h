#pragma once

#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "platform/preferences/preference_store.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace quorvalin::test {

// What the configurator control tests change: QuorvalinTest.ConfiguratorControlsTestDriver.
class ConfiguratorControlsTestDriver : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void setManager(bool manager) { DetachedTask::start(AppSettings::instance().setIsManager(manager)); }
    // The stored text of a preference key, or null.
    Q_INVOKABLE QVariant storedString(const QString &key) const
    {
        const std::optional<QString> value = PreferenceStore::instance().getString(key);
        return value ? QVariant(*value) : QVariant();
    }
    // The configurator's default tank (2 × 2 × 2 stainless custom) without overrides.
    Q_INVOKABLE void resetConfigurator()
    {
        TankConfiguratorController &controller = TankConfiguratorController::instance();
        controller.setAFull(2);
        controller.setAHalf(false);
        controller.setBFull(2);
        controller.setBHalf(false);
        controller.setHFull(2);
        controller.setHHalf(false);
        controller.setIsStainless(true);
        controller.setIsOfficial(false);
        controller.resetThicknessOverrides();
    }
};

} // namespace quorvalin::test
