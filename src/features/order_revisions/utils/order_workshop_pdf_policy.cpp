/*
 * Decides who may produce the workshop and accounting PDFs of an order; both answers rest on the
 * visibility rules of orders and financial records.
 */
#include "features/order_revisions/utils/order_workshop_pdf_policy.h"

#include "features/offers/utils/order_visibility.h"
#include "features/orders/utils/financial_record_visibility_policy.h"

namespace quorvalin {

bool OrderWorkshopPdfPolicy::canGenerateWorkshopPdf(const Order &order, const std::optional<AppUser> &user)
{
    // The user is tested first because the last check dereferences it; with nobody signed in the
    // answer is false.
    return user && order.status() == OrderStatus::approved && order.workOrderNumber().has_value()
        && OrderVisibility::canViewOrder(order, *user);
}

bool OrderAccountingPdfPolicy::canGenerateAccountingPdf(const Order &order, const std::optional<AppUser> &user)
{
    return FinancialRecordVisibilityPolicy::canViewFinancialRecordForOrder(order, user);
}

} // namespace quorvalin
