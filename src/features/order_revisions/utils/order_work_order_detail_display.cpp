/*
 * Assembles the label and value rows of a work order's summary card. Most texts come ready from
 * the sheet layout, while the tank size, module layout, phone and notes are read from the order
 * itself. Rows appear in the order they are added here.
 */
#include "features/order_revisions/utils/order_work_order_detail_display.h"

#include "core/utils/label_translation.h"
#include "features/orders/utils/order_tank_dimensions_display.h"

namespace quorvalin::OrderWorkOrderDetailDisplay {

std::vector<OfferDetailInfoRow> summaryRows(const OrderWorkshopPdfSheetLayout &layout, const QString &numberLang, const Order &order)
{
    std::vector<OfferDetailInfoRow> rows;
    rows.emplace_back(layout.volumeLabel, layout.volumeText);
    // The row stays when the size cannot be formatted and then shows a dash.
    rows.emplace_back(layout.dimensionsLabel, OrderTankDimensionsDisplay::formatTankSizeM(order, numberLang).value_or(QStringLiteral("-")));
    if (order.hasModuleConfiguration())
        rows.emplace_back(LabelTranslation::translate(QStringLiteral("offer_detail_module_config")),
                          OrderTankDimensionsDisplay::formatModuleConfiguration(order, numberLang));
    rows.emplace_back(layout.workOrderNumberLabel, layout.workOrderNumberText, true);
    rows.emplace_back(layout.dateLabel, layout.dateText);
    rows.emplace_back(layout.offerNumberLabel, layout.offerNumber);
    rows.emplace_back(layout.offerDateLabel, layout.offerDateText);
    rows.emplace_back(layout.customerLabel, layout.customerTitle);
    rows.emplace_back(layout.preparedByLabel, layout.preparedByName);
    rows.emplace_back(LabelTranslation::translate(QStringLiteral("order_work_order_contact")), layout.contactName);
    // Built by its own factory from the order's phone, unlike the plain label and value rows
    // around it.
    rows.push_back(OfferDetailInfoRow::contactPhone(LabelTranslation::translate(QStringLiteral("order_work_order_phone")), order.contactPhone()));
    // Trimmed before the test, so notes of only spaces add no row and shown notes lose their outer
    // whitespace.
    const QString notes = order.specialNotes().trimmed();
    if (!notes.isEmpty())
        rows.emplace_back(LabelTranslation::translate(QStringLiteral("order_detail_special_notes")), notes);
    return rows;
}

} // namespace quorvalin::OrderWorkOrderDetailDisplay
