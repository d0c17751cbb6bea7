#pragma once

#include "features/order_revisions/models/order_workshop_pdf_accessory_row.h"
#include "features/order_revisions/models/order_workshop_pdf_steel_row.h"

#include <QString>

#include <optional>
#include <vector>

namespace quorvalin {

// Every label, value and row list of one work order, shared unchanged by the work order page
// and the workshop PDF. Labels are in the interface language, numbers and dates in the number
// language. Immutable once built.
struct OrderWorkshopPdfSheetLayout {
    QString documentTitle;
    QString materialTitle;
    // Untranslated: "order_workshop_pdf_section_stainless" or "..._galvanized".
    QString materialSectionKey;
    QString volumeLabel;
    QString dimensionsLabel;
    QString workOrderNumberLabel;
    QString dateLabel;
    QString offerNumberLabel;
    QString offerDateLabel;
    QString customerLabel;
    QString preparedByLabel;
    QString totalSteelWeightLabel;
    QString contactLabel;
    QString phoneLabel;
    QString addressLabel;
    QString specialNotesLabel;
    QString volumeText;
    QString tankSizeText;
    // Only for an order with a module configuration.
    std::optional<QString> moduleConfigurationText;
    QString workOrderNumberText;
    QString dateText;
    QString offerNumber;
    QString offerDateText;
    QString customerTitle;
    QString preparedByName;
    QString totalSteelWeightText;
    QString contactName;
    QString contactPhoneText;
    QString cityText;
    // Trimmed; none when blank.
    std::optional<QString> specialNotes;
    std::vector<OrderWorkshopPdfSteelRow> steelRows;
    // Empty when the tank has no workshop tension.
    std::vector<OrderWorkshopPdfSteelRow> tensionRows;
    std::vector<OrderWorkshopPdfAccessoryRow> sealRows;
    std::vector<OrderWorkshopPdfAccessoryRow> accessoryRows;

    bool operator==(const OrderWorkshopPdfSheetLayout &) const = default;
};

} // namespace quorvalin
