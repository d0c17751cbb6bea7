#pragma once

#include "features/settings/controllers/price_parameters_page_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The services page's prices: "labor", "electricity", "transport", "transport_base", "montage"
// and "montage_bonus", in that order.
class ServicesController : public PriceParametersPageController {
    Q_OBJECT
    QML_ELEMENT

public:
    // On AppSettings::instance().
    explicit ServicesController(QObject *parent = nullptr);
    explicit ServicesController(AppSettings &settings, SettingsSaveFlow::Effects effects = {}, QObject *parent = nullptr);
};

} // namespace quorvalin
