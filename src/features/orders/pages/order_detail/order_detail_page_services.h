#pragma once

#include "core/utils/app_snack_bar_type.h"
#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"
#include "features/record_access/models/record_access_sheet_config.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class QQuickItem;

namespace quorvalin {

class OrderDetailController;

// Everything the order detail page reaches outside itself: the signed-in user, the loads, the
// handlers and sheets of the workflow, the screens it opens and its feedback. One object per
// process; tests and previews put a fake in its place.
class OrderDetailPageServices {
public:
    virtual ~OrderDetailPageServices() = default;

    virtual std::optional<AppUser> currentUser();
    // Brings the signed-in user's permission flags up to date; runs on its own.
    virtual void refreshCurrentUserProfile();
    virtual QCoro::Task<std::vector<AppUser>> loadUsers();
    // Null repositories (a record kind not built yet) answer none.
    virtual QCoro::Task<std::optional<FinancialRecord>> getFinancialRecord(QString orderId, int revisionNumber);
    virtual QCoro::Task<std::vector<OrderRevision>> getRevisions(QString orderId);
    virtual QCoro::Task<std::optional<Order>> getOrder(QString orderId);
    virtual QCoro::Task<void> loadLinkedOffer(OrderDetailController *controller);

    // The workflow's handlers: each asks through its sheet, then calls the controller.
    virtual QCoro::Task<bool> approve(QQuickItem *context, OrderDetailController *controller, std::optional<Offer> offer);
    virtual QCoro::Task<void> reject(QQuickItem *context, OrderDetailController *controller);
    virtual QCoro::Task<void> cancel(QQuickItem *context, OrderDetailController *controller);
    virtual QCoro::Task<void> reactivate(QQuickItem *context, OrderDetailController *controller);
    virtual QCoro::Task<void> setOnHold(QQuickItem *context, OrderDetailController *controller);
    virtual QCoro::Task<void> clearOnHold(QQuickItem *context, OrderDetailController *controller);
    virtual QCoro::Task<void> completeNextStage(QQuickItem *context, OrderDetailController *controller);
    virtual QCoro::Task<void> revertLastStage(QQuickItem *context, OrderDetailController *controller);
    // Both delete steps confirmed.
    virtual QCoro::Task<bool> confirmDelete(QQuickItem *context);
    virtual QCoro::Task<bool> deleteOrder(OrderDetailController *controller);
    virtual void removeFromOrdersList(QString orderId);

    // The chosen action's name, or empty when the sheet was dismissed.
    virtual QCoro::Task<QString> showMoreActions(QQuickItem *context, QStringList actions, bool isDark, bool isDeleting,
                                                 bool isEditingCustomerInfo);
    virtual QCoro::Task<void> showRecordAccess(QQuickItem *context, RecordAccessSheetConfig config);
    // The offer's detail page, its linked-orders shortcut off; completes when it closes.
    virtual QCoro::Task<void> openOfferDetail(QQuickItem *context, Offer offer);
    // The saved offer, or none when the user went back.
    virtual QCoro::Task<std::optional<Offer>> openEditCustomer(QQuickItem *context, Offer offer);

    // True when the pane opened beside the order in a multi-pane window.
    virtual bool tryOpenSourceOfferInComposition(QQuickItem *context, Offer offer, Order order);
    virtual QCoro::Task<bool> tryOpenWorkOrderInComposition(QQuickItem *context, Order order);
    virtual QCoro::Task<bool> tryOpenAccountingInComposition(QQuickItem *context, std::optional<FinancialRecord> record, Order order);

    virtual void showSnackBar(QQuickItem *context, QString text, AppSnackBarType type);
    virtual void successHaptic();

    static OrderDetailPageServices &current();
    // Null puts the default back.
    static void setCurrent(std::shared_ptr<OrderDetailPageServices> services);
};

} // namespace quorvalin
