/*
 * Names the bill keys that the right panel prints, in print order, with the first entry chosen by
 * the tank's material.
 */
#include "features/order_revisions/utils/order_workshop_pdf_layout_row_values.h"

namespace quorvalin {

QStringList OrderWorkshopPdfLayoutRowValues::rightPanelMaterialKeys(bool isStainless)
{
    // The order here is the printed order. A stainless tank starts with the stainless bolt, any
    // other with the galvanized one.
    return {
        isStainless ? QStringLiteral("bom_item_bolt_stainless") : QStringLiteral("bom_item_bolt_galvanized"),
        QStringLiteral("bom_item_plastik_kaide"),
        QStringLiteral("bom_item_tirmanma_merdiveni"),
        QStringLiteral("bom_item_plastik_kapak"),
        QStringLiteral("bom_item_fittings"),
        QStringLiteral("bom_item_seviye_hortumu"),
        QStringLiteral("bom_item_sprey_boya"),
        QStringLiteral("bom_item_conta_yapistirici"),
        QStringLiteral("bom_item_silikon"),
    };
}

} // namespace quorvalin
