/*
 * Carries a requested tank between an order, the tank configurator and this struct. The two
 * factories fill every field, while applyToTankConfigurator hands back only the inputs and leaves
 * out volume, material and hasModuleConfiguration.
 */
#include "features/order_revisions/models/order_revision_requested_configuration.h"

#include "core/utils/label_translation.h"
#include "features/calculator/controllers/tank_configurator_controller.h"
#include "features/orders/models/order.h"

namespace quorvalin {

// Takes the order's values unchanged, the material text included, which is not translated again
// here.
OrderRevisionRequestedConfiguration OrderRevisionRequestedConfiguration::fromOrder(const Order &order)
{
    OrderRevisionRequestedConfiguration configuration;
    configuration.aFull = order.aFull();
    configuration.aHalf = order.aHalf();
    configuration.bFull = order.bFull();
    configuration.bHalf = order.bHalf();
    configuration.hFull = order.hFull();
    configuration.hHalf = order.hHalf();
    configuration.isStainless = order.isStainless();
    configuration.isOfficial = order.isOfficial();
    configuration.volume = order.volume();
    configuration.material = order.material();
    configuration.hasModuleConfiguration = order.hasModuleConfiguration();
    return configuration;
}

OrderRevisionRequestedConfiguration OrderRevisionRequestedConfiguration::fromTankConfigurator(const TankConfiguratorController &controller)
{
    OrderRevisionRequestedConfiguration configuration;
    configuration.aFull = controller.aFull();
    // The configurator treats a half as on or off, while this struct counts it: on becomes 1, off
    // becomes 0.
    configuration.aHalf = controller.aHalf() ? 1 : 0;
    configuration.bFull = controller.bFull();
    configuration.bHalf = controller.bHalf() ? 1 : 0;
    configuration.hFull = controller.hFull();
    configuration.hHalf = controller.hHalf() ? 1 : 0;
    configuration.isStainless = controller.isStainless();
    configuration.isOfficial = controller.isOfficial();
    configuration.volume = controller.volumeM3();
    // The translated text is stored, not its key. Since operator== compares the material too,
    // equal tanks captured under different interface languages can compare as different.
    configuration.material = LabelTranslation::translate(controller.isStainless() ? QStringLiteral("pdf_material_stainless_sac")
                                                                                  : QStringLiteral("pdf_material_galvanized_sac"));
    configuration.hasModuleConfiguration = true;
    return configuration;
}

void OrderRevisionRequestedConfiguration::applyToTankConfigurator(TankConfiguratorController &controller) const
{
    controller.setAFull(static_cast<int>(aFull));
    controller.setBFull(static_cast<int>(bFull));
    controller.setHFull(static_cast<int>(hFull));
    // Any positive count switches the half on. A count of 2 would thus come back from
    // fromTankConfigurator as 1.
    controller.setAHalf(aHalf > 0);
    controller.setBHalf(bHalf > 0);
    controller.setHHalf(hHalf > 0);
    controller.setIsStainless(isStainless);
    controller.setIsOfficial(isOfficial);
}

} // namespace quorvalin
