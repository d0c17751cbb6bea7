#pragma once

#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"

#include <QString>

#include <optional>

namespace quorvalin {

// Which of the document and revision screens this build can open. An action whose screen is
// missing is not offered.
struct OrderDetailScreenAvailability {
    bool workOrderDetail = false;
    bool workOrderPdf = false;
    bool accountingDetail = false;
    bool revisionRequest = false;
    bool pendingRevision = false;
};

// What the signed-in user may do on one order now; recomputed on every rebuild of the page.
struct OrderDetailCapabilities {
    bool canViewLinkedOffer = false;
    bool canCancelOrder = false;
    bool canReactivateOrder = false;
    bool canSetHold = false;
    bool canClearHold = false;
    bool canApproveOrder = false;
    bool canRejectOrder = false;
    bool canDeleteOrder = false;
    bool canManageRecordAccess = false;
    bool canEditCustomerInfo = false;
    bool canSetAssemblyDate = false;
    bool canClearAssemblyDate = false;
    bool showAssemblySection = false;
    bool canOpenWorkOrder = false;
    bool canOpenAccountingDetail = false;
    bool canRequestRevision = false;
    bool canOpenPendingRevision = false;
    std::optional<QString> nextStageLabel = {};
    // The summary card's PDF tile: the work-order rule, with a PDF producer present.
    bool canOpenWorkOrderPdf = false;

    static OrderDetailCapabilities resolve(const std::optional<FinancialRecord> &financialRecord, const std::optional<Offer> &offer,
                                           const Order &order, const std::optional<OrderRevision> &pendingRevision,
                                           const std::optional<AppUser> &user);
    // The capabilities without the actions whose screens are missing.
    static OrderDetailCapabilities limitedTo(OrderDetailCapabilities capabilities, const OrderDetailScreenAvailability &screens);

    bool operator==(const OrderDetailCapabilities &other) const = default;
};

} // namespace quorvalin
