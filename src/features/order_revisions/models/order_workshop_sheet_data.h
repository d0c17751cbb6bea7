#pragma once

#include "features/calculator/models/tank_parameters_model.h"
#include "features/order_revisions/models/order_work_order_material_row.h"
#include "features/order_revisions/models/order_workshop_pdf_sheet_layout.h"

#include <QMetaType>

#include <vector>

namespace quorvalin {

// One load of an order's work order: its tank, the sheet layout and the material list. Nothing
// of it is stored; each load rebuilds it from the order and the current settings.
struct OrderWorkshopSheetData {
    TankParametersModel tankParameters;
    OrderWorkshopPdfSheetLayout layout;
    std::vector<OrderWorkOrderMaterialRow> materialList;

    bool operator==(const OrderWorkshopSheetData &) const = default;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::OrderWorkshopSheetData)
