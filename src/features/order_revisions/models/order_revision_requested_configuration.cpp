#include "features/order_revisions/models/order_revision_requested_configuration.h"

#include "core/utils/label_translation.h"
#include "features/calculator/controllers/tank_configurator_controller.h"

namespace quorvalin {

OrderRevisionRequestedConfiguration OrderRevisionRequestedConfiguration::fromTankConfigurator(const TankConfiguratorController &controller)
{
    OrderRevisionRequestedConfiguration configuration;
    configuration.aFull = controller.aFull();
    configuration.aHalf = controller.aHalf();
    configuration.bFull = controller.bFull();
    configuration.bHalf = controller.bHalf();
    configuration.hFull = controller.hFull();
    configuration.hHalf = controller.hHalf();
    configuration.isStainless = controller.isStainless();
    configuration.isOfficial = controller.isOfficial();
    configuration.volumeM3 = controller.volumeM3();
    configuration.materialLabel = LabelTranslation::translate(controller.isStainless() ? QStringLiteral("pdf_material_stainless_sac")
                                                                                       : QStringLiteral("pdf_material_galvanized_sac"));
    return configuration;
}

} // namespace quorvalin
