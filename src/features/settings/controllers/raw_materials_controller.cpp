/*
 * Picks the unit price keys for this page and passes them with its saved-message key to the base
 * class, which does the drafting, checking and storing.
 */
#include "features/settings/controllers/raw_materials_controller.h"

#include "core/stores/app_settings.h"
#include "features/calculator/models/bom_unit_price_parameters.h"
#include "features/settings/utils/settings_mosaro_nav_snapshot.h"

namespace quorvalin {

namespace {

// Filters without reordering, so the rows follow bomUnitPriceParameterKeys(); a new key there that
// passes the test gets a row without a change here.
QStringList rawMaterialParameterKeys()
{
    QStringList keys;
    for (const QString &key : bomUnitPriceParameterKeys()) {
        if (SettingsMosaroNavSnapshot::isRawMaterialParameterKey(key))
            keys.append(key);
    }
    return keys;
}

} // namespace

RawMaterialsController::RawMaterialsController(QObject *parent) : RawMaterialsController(AppSettings::instance(), {}, parent) {}

RawMaterialsController::RawMaterialsController(AppSettings &settings, SettingsSaveFlow::Effects effects, QObject *parent)
    : PriceParametersPageController(settings, rawMaterialParameterKeys(),
                                    QStringLiteral("raw_materials_saved"), std::move(effects), parent)
{
}

} // namespace quorvalin
