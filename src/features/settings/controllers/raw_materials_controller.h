#pragma once

#include "features/settings/controllers/price_parameters_page_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The raw materials page's prices: every unit price that is neither a service nor a steel sheet
// (the sheets are priced on the thickness page), in storage order.
class RawMaterialsController : public PriceParametersPageController {
    Q_OBJECT
    QML_ELEMENT

public:
    // On AppSettings::instance().
    explicit RawMaterialsController(QObject *parent = nullptr);
    explicit RawMaterialsController(AppSettings &settings, SettingsSaveFlow::Effects effects = {}, QObject *parent = nullptr);
};

} // namespace quorvalin
