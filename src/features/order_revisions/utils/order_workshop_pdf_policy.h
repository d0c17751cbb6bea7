#pragma once

#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"

#include <optional>

namespace quorvalin {

namespace OrderWorkshopPdfPolicy {
// A signed-in user who sees the order, and the order approved with a work order number.
bool canGenerateWorkshopPdf(const Order &order, const std::optional<AppUser> &user);
} // namespace OrderWorkshopPdfPolicy

namespace OrderAccountingPdfPolicy {
// Exactly who may see the order's financial record.
bool canGenerateAccountingPdf(const Order &order, const std::optional<AppUser> &user);
} // namespace OrderAccountingPdfPolicy

} // namespace quorvalin
