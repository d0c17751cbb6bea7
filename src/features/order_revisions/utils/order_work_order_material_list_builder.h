#pragma once

#include "features/calculator/models/bom_item.h"
#include "features/calculator/services/bom_calculator_service.h"
#include "features/order_revisions/models/order_work_order_material_row.h"

#include <QString>

#include <vector>

namespace quorvalin {

// The material list of the work order page: modules, steel structure, tension parts, gaskets
// and accessories in a fixed order, without weights, services or consumables the workshop does
// not prepare. Labels are in the interface language, numbers in the number language.
namespace OrderWorkOrderMaterialListBuilder {

std::vector<OrderWorkOrderMaterialRow> build(const std::vector<BomItem> &items, const QString &numberLanguage,
                                             const BomCalculatorService &calculator);

} // namespace OrderWorkOrderMaterialListBuilder

} // namespace quorvalin
