#pragma once

#include "features/offers/models/offer_detail_info_row.h"
#include "features/order_revisions/models/order_workshop_pdf_sheet_layout.h"
#include "features/orders/models/order.h"

#include <QString>

#include <vector>

namespace quorvalin {

namespace OrderWorkOrderDetailDisplay {

// The order information card of the work order page: the sheet's header values, with the module
// layout only for an order with a module configuration and the special notes only when not blank.
// Neither the city nor the address is shown.
std::vector<OfferDetailInfoRow> summaryRows(const OrderWorkshopPdfSheetLayout &layout, const QString &numberLang, const Order &order);

} // namespace OrderWorkOrderDetailDisplay

} // namespace quorvalin
