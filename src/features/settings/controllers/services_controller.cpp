#include "features/settings/controllers/services_controller.h"

#include "core/stores/app_settings.h"

namespace quorvalin {

namespace {

QStringList serviceParameterKeys()
{
    return {QStringLiteral("labor"),          QStringLiteral("electricity"), QStringLiteral("transport"),
            QStringLiteral("transport_base"), QStringLiteral("montage"),     QStringLiteral("montage_bonus")};
}

} // namespace

ServicesController::ServicesController(QObject *parent) : ServicesController(AppSettings::instance(), {}, parent) {}

ServicesController::ServicesController(AppSettings &settings, SettingsSaveFlow::Effects effects, QObject *parent)
    : PriceParametersPageController(settings, serviceParameterKeys(), QStringLiteral("services_saved"),
                                    std::move(effects), parent)
{
}

} // namespace quorvalin
