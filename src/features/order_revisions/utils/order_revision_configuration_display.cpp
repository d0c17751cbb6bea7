/*
 * Picks the label for the official or custom status and passes the configuration's stainless flag
 * and material to the label function the lists share, so that both places word the material alike.
 */
#include "features/order_revisions/utils/order_revision_configuration_display.h"

#include "core/utils/label_translation.h"
#include "features/offers/utils/list_material_type_label.h"

namespace quorvalin::OrderRevisionConfigurationDisplay {

QString projectStatusLabel(bool isOfficial)
{
    return LabelTranslation::translate(isOfficial ? QStringLiteral("status_official") : QStringLiteral("status_custom"));
}

QString materialLabelFromConfiguration(const OrderRevisionRequestedConfiguration &configuration)
{
    return listMaterialTypeLabel(configuration.isStainless, configuration.material);
}

} // namespace quorvalin::OrderRevisionConfigurationDisplay
