#pragma once

#include "core/utils/app_snack_bar_type.h"
#include "features/offers/pages/offer_detail/offer_detail_more_actions_sheet.h"
#include "features/auth/models/app_user.h"
#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"
#include "features/record_access/models/record_access_sheet_config.h"

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;
class QQuickItem;

namespace quorvalin {

// Everything the offer detail reaches outside itself: the loads, the screens it opens, the
// writes other controllers own, and its feedback. One object per process; tests put a fake in
// its place. Where a neighbouring feature does not exist yet the default says so in one debug
// line and answers nothing.
class OfferDetailPageServices {
public:
    virtual ~OfferDetailPageServices() = default;

    virtual std::optional<AppUser> currentUser();
    // Every order made from the offer, cancelled ones included, by unit index.
    virtual QCoro::Task<std::vector<Order>> loadLinkedOrders(QString offerId);
    // Newest request first.
    virtual QCoro::Task<std::vector<DiscountRequest>> loadDiscountRequests(QString offerId);
    virtual QCoro::Task<QList<AppUser>> loadUsers();

    // The offer's PDF in the viewer, archived once; the offer as stamped, or nothing.
    virtual QCoro::Task<std::optional<Offer>> openPdfWithArchiveOnce(QQuickItem *context, Offer offer);
    // The PDF made and archived once without the viewer; the offer as stamped.
    virtual QCoro::Task<Offer> generatePdfAndArchive(QQuickItem *context, Offer offer);
    // Loads the offer into the configurator state for a pricing edit.
    virtual QCoro::Task<void> prepareEditSession(Offer offer);
    // The price page for the offer (with the discount request being fulfilled, if any); the
    // saved offer, or nothing.
    virtual QCoro::Task<std::optional<Offer>> openPricingPage(QQuickItem *context, Offer offer,
                                                              std::optional<QString> discountRequestId,
                                                              std::optional<QString> discountReason);
    virtual QCoro::Task<std::optional<Offer>> openEditCustomer(QQuickItem *context, Offer offer, bool requireContactDetails);
    // Completes when the order creation page has closed.
    virtual QCoro::Task<void> openCreateOrder(QQuickItem *context, Offer offer);
    // Completes when the order's page has closed.
    virtual QCoro::Task<void> openOrderDetail(QQuickItem *context, Order order);
    // True when the order went to the pane beside the offer in a multi-pane window.
    virtual bool showLinkedOrderInComposition(QQuickItem *context, Order order);
    virtual QCoro::Task<std::optional<Order>> pickLinkedOrder(QQuickItem *context, std::vector<Order> orders);
    virtual QCoro::Task<bool> confirmDelete(QQuickItem *context);
    // The chosen further action's name, or empty.
    virtual QCoro::Task<QString> showMoreActions(QQuickItem *context, QStringList actions, bool isDark,
                                                 OfferDetailMoreActionsSheet::BusyFlags busy);
    // The offers list's checked delete: false when refused.
    virtual QCoro::Task<bool> deleteOffer(Offer offer);
    virtual QCoro::Task<std::optional<DiscountRequest>> showDiscountRequestCreate(QQuickItem *context, Offer offer, AppUser requester);
    // The trimmed rejection reason, or nothing.
    virtual QCoro::Task<std::optional<QString>> showDiscountRequestReject(QQuickItem *context);
    virtual QCoro::Task<void> cancelDiscountRequest(DiscountRequest request, AppUser user);
    virtual QCoro::Task<void> rejectDiscountRequest(QString reason, DiscountRequest request, AppUser user);
    // The failure says the request was no longer pending.
    virtual bool isStaleDiscountRequest(std::exception_ptr failure);
    // Completes when the access sheet has closed; a save reaches the config's callback.
    virtual QCoro::Task<void> showRecordAccess(QQuickItem *context, RecordAccessSheetConfig config);

    virtual void showSnackBar(QQuickItem *context, QString text, AppSnackBarType type);
    virtual void successHaptic();

    // The offer id of the latest discount-request notification, and a call on each change.
    virtual QString discountSyncOfferId();
    virtual QMetaObject::Connection followDiscountSync(QObject *receiver, std::function<void()> onChanged);

    static OfferDetailPageServices &current();
    // Null puts the default back.
    static void setCurrent(std::shared_ptr<OfferDetailPageServices> services);
};

} // namespace quorvalin
