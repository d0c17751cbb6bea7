/*
 * Turns an order and its bill of materials into the texts and rows that the workshop PDF prints.
 * Two sources feed it: the visible lines, indexed by translation key, supply the table rows, while
 * a calculator built from the order's tank supplies the total steel weight and is passed along for
 * the tension rows. Labels go through translate, whereas numbers, sizes and dates follow
 * numberLanguage, so the two languages may differ on one sheet. The build function reads the
 * application settings and the current texts, so its result depends on both at the time of the
 * call.
 */
#include "features/order_revisions/utils/order_workshop_pdf_layout_builder.h"

#include "common/utils/contact_phone_number.h"
#include "core/stores/app_settings.h"
#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/calculator/services/bom_calculator_service.h"
#include "features/calculator/utils/bom_sheets_helper.h"
#include "features/order_revisions/utils/order_workshop_bom_formatter.h"
#include "features/order_revisions/utils/order_workshop_pdf_layout_rows.h"
#include "features/orders/utils/order_detail_display.h"
#include "features/orders/utils/order_tank_dimensions.h"
#include "features/orders/utils/order_tank_dimensions_display.h"
#include "features/orders/utils/order_work_order_display.h"

namespace quorvalin {

namespace {

// Tests the trimmed text but returns the original, so a value of blanks becomes a dash and other
// values keep their outer spaces.
QString textOrDash(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

OrderWorkshopPdfSheetLayout OrderWorkshopPdfLayoutBuilder::build(const std::vector<BomItem> &items, const QString &numberLanguage,
                                                                 const Order &order, const QString &preparedByName)
{
    // Filtered before indexing, so a line with neither quantity nor weight cannot supply a row.
    const std::vector<BomItem> visible = OrderWorkshopBomFormatter::visibleItems(items);
    const OrderWorkshopBomFormatter::LineIndex index = OrderWorkshopPdfLayoutRows::indexItemsByTranslationKey(visible, order.isStainless());
    // Weights and tension counts depend on the tank and its thicknesses alone, not on prices.
    const BomCalculatorService calculator(OrderTankDimensions::toTankParameters(order), AppSettings::instance().thicknessRules(),
                                          std::nullopt, order.thicknessSnapshot());

    OrderWorkshopPdfSheetLayout layout;
    layout.documentTitle = translate(QStringLiteral("order_workshop_pdf_document_title_primary"));
    // Kept as a key because it is used in two languages: translated just below for the material
    // title, and again by the PDF in its own language for the title of the steel table.
    layout.materialSectionKey = order.isStainless() ? QStringLiteral("order_workshop_pdf_section_stainless")
                                                    : QStringLiteral("order_workshop_pdf_section_galvanized");
    layout.materialTitle = translate(QStringLiteral("order_workshop_pdf_document_title_material"))
                               .replace(QStringLiteral("{material}"), translate(layout.materialSectionKey));
    layout.volumeLabel = translate(QStringLiteral("order_workshop_pdf_volume"));
    layout.dimensionsLabel = translate(QStringLiteral("order_workshop_pdf_dimensions_cm"));
    layout.workOrderNumberLabel = translate(QStringLiteral("order_detail_work_order_number"));
    layout.dateLabel = translate(QStringLiteral("order_workshop_pdf_date"));
    layout.offerNumberLabel = translate(QStringLiteral("order_workshop_pdf_offer_number"));
    layout.offerDateLabel = translate(QStringLiteral("order_workshop_pdf_offer_date"));
    layout.customerLabel = translate(QStringLiteral("create_offer_customer_title"));
    layout.preparedByLabel = translate(QStringLiteral("order_workshop_pdf_prepared_by"));
    layout.totalSteelWeightLabel = translate(QStringLiteral("order_workshop_pdf_total_steel_weight"));
    layout.contactLabel = translate(QStringLiteral("order_workshop_pdf_contact"));
    layout.phoneLabel = translate(QStringLiteral("order_workshop_pdf_phone"));
    layout.addressLabel = translate(QStringLiteral("offer_company_profile_address"));
    layout.specialNotesLabel = translate(QStringLiteral("order_detail_special_notes"));

    layout.volumeText = LocaleNumberHelper::format(numberLanguage, order.volume(), 2) + QStringLiteral(" m³");
    layout.tankSizeText = OrderTankDimensionsDisplay::formatTankSizeM(order, numberLanguage).value_or(QStringLiteral("-"));
    // Left unset otherwise, which also tells the spec cards to reserve no subtitle line.
    if (order.hasModuleConfiguration())
        layout.moduleConfigurationText = OrderTankDimensionsDisplay::formatModuleConfiguration(order, numberLanguage);
    layout.workOrderNumberText = OrderWorkOrderDisplay::localizedLabel(order);
    // An order not yet approved shows the day it was created; the offer date falls back to the
    // same day when the source offer has none.
    layout.dateText = OrderDetailDisplay::formatDate(order.approvedAt().value_or(order.createdAt()), numberLanguage);
    layout.offerNumber = order.sourceOfferNumber();
    layout.offerDateText = OrderDetailDisplay::formatDate(order.sourceOfferDate().value_or(order.createdAt()), numberLanguage);
    layout.customerTitle = order.customerTitle();
    layout.preparedByName = textOrDash(preparedByName);
    // The weight is computed from the calculator's quantities, not summed from the lines passed
    // in, so editing those lines does not change it.
    layout.totalSteelWeightText =
        OrderWorkshopBomFormatter::formatTotalWeight(numberLanguage, BomSheetsHelper::totalSheetWeightKg(calculator.quantityInputs()));
    layout.contactName = order.contactName();
    layout.contactPhoneText = ContactPhoneNumber::formatForDisplay(order.contactPhone());
    layout.cityText = textOrDash(order.city().trimmed());
    // Notes of blanks alone count as none, so the card shows just its writing lines.
    if (const QString notes = order.specialNotes().trimmed(); !notes.isEmpty())
        layout.specialNotes = notes;

    // The four lists share one index. Their combined row count later decides whether the PDF uses
    // its compact layout, so a row added to any of them can change the drawing's height.
    layout.steelRows = OrderWorkshopPdfLayoutRows::buildLeftPanelSteelRows(index, numberLanguage);
    layout.tensionRows = OrderWorkshopPdfLayoutRows::buildTensionRows(index, numberLanguage, calculator);
    layout.sealRows = OrderWorkshopPdfLayoutRows::buildSealRows(index, numberLanguage);
    layout.accessoryRows = OrderWorkshopPdfLayoutRows::buildRightPanelRows(order.isStainless(), index, numberLanguage);
    return layout;
}

} // namespace quorvalin
