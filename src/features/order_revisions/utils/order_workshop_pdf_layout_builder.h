#pragma once

#include "features/calculator/models/bom_item.h"
#include "features/order_revisions/models/order_workshop_pdf_sheet_layout.h"
#include "features/orders/models/order.h"

#include <QString>

#include <vector>

namespace quorvalin {

// The work order's texts and rows from an order and its bill's lines. Labels are in the
// interface language, numbers and dates in the number language ("tr", "de" or "en").
namespace OrderWorkshopPdfLayoutBuilder {

// A blank prepared-by name shows as "-".
OrderWorkshopPdfSheetLayout build(const std::vector<BomItem> &items, const QString &numberLanguage, const Order &order,
                                  const QString &preparedByName);

} // namespace OrderWorkshopPdfLayoutBuilder

} // namespace quorvalin
