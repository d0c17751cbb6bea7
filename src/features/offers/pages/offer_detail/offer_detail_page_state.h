#pragma once

#include "common/utils/page_presence.h"
#include "features/auth/models/app_user.h"
#include "features/offers/models/discount_request.h"
#include "features/offers/models/offer.h"
#include "features/orders/models/order.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <optional>
#include <vector>

namespace quorvalin {

class OfferDetailPageServices;

// The offer detail's own state: its copy of the offer, the linked orders, the discount requests
// and the prepared-by name it loads, the busy flags of its flows, and everything the screen
// derives from them (rows, summary, capabilities, action layout). Loads of one kind may overlap;
// only the newest of a kind publishes. Every result that arrives after the page has gone is
// dropped. The flows are the page's actions; each holds its busy flag until it ends.
class OfferDetailPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The offer the page opened with (a QVariant holding an Offer); later the page's own copy.
    Q_PROPERTY(QVariant offer READ offerValue WRITE setOfferValue NOTIFY offerChanged)
    Q_PROPERTY(bool showLinkedOrdersAction READ showLinkedOrdersAction WRITE setShowLinkedOrdersAction NOTIFY showLinkedOrdersActionChanged)
    // The page item: the context of sheets, pages and snack bars.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)

    Q_PROPERTY(QString offerId READ offerId NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY stateChanged)
    Q_PROPERTY(QVariantList customerRows READ customerRows NOTIFY stateChanged)
    Q_PROPERTY(QVariantList tankRows READ tankRows NOTIFY stateChanged)
    Q_PROPERTY(QVariantList pricingRows READ pricingRows NOTIFY stateChanged)
    Q_PROPERTY(QVariantList termsRows READ termsRows NOTIFY stateChanged)
    // Date and prepared-by, once the prepared-by lookup has finished; else empty.
    Q_PROPERTY(QVariantList metaRows READ metaRows NOTIFY stateChanged)
    Q_PROPERTY(bool showPricing READ showPricing NOTIFY stateChanged)
    Q_PROPERTY(bool isPreparedByLoaded READ isPreparedByLoaded NOTIFY stateChanged)
    Q_PROPERTY(QString preparedByName READ preparedByName NOTIFY stateChanged)
    Q_PROPERTY(bool isOpeningPdf READ isOpeningPdf NOTIFY stateChanged)
    Q_PROPERTY(bool isDeleting READ isDeleting NOTIFY stateChanged)
    Q_PROPERTY(bool isEditingPricing READ isEditingPricing NOTIFY stateChanged)
    Q_PROPERTY(bool isEditingCustomerInfo READ isEditingCustomerInfo NOTIFY stateChanged)
    Q_PROPERTY(bool isUpdatingDiscountRequest READ isUpdatingDiscountRequest NOTIFY stateChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY stateChanged)
    Q_PROPERTY(bool hasActiveLinkedOrder READ hasActiveLinkedOrder NOTIFY stateChanged)
    Q_PROPERTY(int activeLinkedOrderCount READ activeLinkedOrderCount NOTIFY stateChanged)
    // -1 without a badge, else DiscountRequestListBadgeStatus (0 pending, 1 accepted, 2 rejected).
    Q_PROPERTY(int discountBadge READ discountBadge NOTIFY stateChanged)
    Q_PROPERTY(bool hasPendingRequest READ hasPendingRequest NOTIFY stateChanged)
    // { request (a DiscountRequest), requesterName, managerName, canFulfill, canReject,
    // canCancel } of the pending request; empty without one.
    Q_PROPERTY(QVariantMap pendingRequest READ pendingRequest NOTIFY stateChanged)
    // The resolved requests, newest resolution first: QVariants holding DiscountRequest values.
    Q_PROPERTY(QVariantList historyRequests READ historyRequests NOTIFY stateChanged)
    // Capability names to bools (canDelete, canCreateOrder, isCreateOrderEnabled, ...).
    Q_PROPERTY(QVariantMap capabilities READ capabilities NOTIFY stateChanged)
    Q_PROPERTY(QStringList topActions READ topActions NOTIFY stateChanged)
    // "createOrder", "editPricing", "requestDiscount" or empty.
    Q_PROPERTY(QString primaryAction READ primaryAction NOTIFY stateChanged)
    Q_PROPERTY(QStringList sheetActions READ sheetActions NOTIFY stateChanged)
    // The More Actions button is disabled while a running flow's action sits in the sheet.
    Q_PROPERTY(bool moreActionsEnabled READ moreActionsEnabled NOTIFY stateChanged)

public:
    explicit OfferDetailPageState(QObject *parent = nullptr);
    ~OfferDetailPageState() override;

    QVariant offerValue() const { return QVariant::fromValue(m_offer); }
    void setOfferValue(const QVariant &value);
    const Offer &offer() const { return m_offer; }
    void setOffer(const Offer &offer);
    bool showLinkedOrdersAction() const { return m_showLinkedOrdersAction; }
    void setShowLinkedOrdersAction(bool show);
    QQuickItem *view() const { return m_presence.view(); }
    void setView(QQuickItem *view);

    QString offerId() const { return m_offer.id(); }
    QString title() const;
    QVariantMap summary() const;
    QVariantList customerRows() const { return m_customerRows; }
    QVariantList tankRows() const { return m_tankRows; }
    QVariantList pricingRows() const { return m_pricingRows; }
    QVariantList termsRows() const { return m_termsRows; }
    QVariantList metaRows() const;
    bool showPricing() const;
    bool isPreparedByLoaded() const { return m_isPreparedByLoaded; }
    QString preparedByName() const { return m_preparedByName.value_or(QString()); }
    bool isOpeningPdf() const { return m_isOpeningPdf; }
    bool isDeleting() const { return m_isDeleting; }
    bool isEditingPricing() const { return m_isEditingPricing; }
    bool isEditingCustomerInfo() const { return m_isEditingCustomerInfo; }
    bool isUpdatingDiscountRequest() const { return m_isUpdatingDiscountRequest; }
    bool isBusy() const;
    bool hasActiveLinkedOrder() const;
    int activeLinkedOrderCount() const;
    int discountBadge() const;
    bool hasPendingRequest() const { return m_pendingRequest.has_value(); }
    QVariantMap pendingRequest() const;
    QVariantList historyRequests() const;
    // The name of a loaded user, "-" when unknown.
    Q_INVOKABLE QString userName(const QString &userId) const { return resolveUserName(userId, m_users); }
    QVariantMap capabilities() const;
    QStringList topActions() const;
    QString primaryAction() const;
    QStringList sheetActions() const;
    bool moreActionsEnabled() const;

    const std::vector<Order> &linkedOrders() const { return m_linkedOrders; }
    const std::optional<DiscountRequest> &pendingDiscountRequest() const { return m_pendingRequest; }
    const std::vector<DiscountRequest> &discountRequestHistory() const { return m_history; }
    const QList<AppUser> &users() const { return m_users; }

    // "-" for an empty id or one no loaded user has; else that user's name.
    static QString resolveUserName(const QString &userId, const QList<AppUser> &users);

    // Starts the three loads (prepared-by, linked orders, discount state) and follows the
    // discount notifications of this offer.
    Q_INVOKABLE void start();
    // The page has left its navigator: nothing publishes any more.
    Q_INVOKABLE void markGone();
    bool isShown() const;

    // The page's actions for QML; each starts its flow and returns at once.
    Q_INVOKABLE void openPdf();
    Q_INVOKABLE void openEditPricing();
    // The pending request's complete action: the pricing edit for that request.
    Q_INVOKABLE void completeDiscountRequest();
    Q_INVOKABLE void openEditCustomerInfo();
    Q_INVOKABLE void requestDiscount();
    Q_INVOKABLE void cancelDiscountRequest();
    Q_INVOKABLE void rejectDiscountRequest();
    Q_INVOKABLE void openCreateOrder();
    Q_INVOKABLE void openLinkedOrders();
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void openRecordAccess();
    // The sheet of further actions, with the busy flags as they stand now; the chosen action
    // runs once the sheet has closed.
    Q_INVOKABLE void openMoreActions();
    // The access sheet saved a new list of user ids.
    Q_INVOKABLE void adoptVisibleToUserIds(const QStringList &ids);

    // The flows, awaited by the actions above and by tests.
    QCoro::Task<void> loadPreparedBy();
    QCoro::Task<void> loadLinkedOrders();
    QCoro::Task<void> loadDiscountRequestState();
    QCoro::Task<void> openPdfFlow();
    QCoro::Task<void> openEditPricingFlow(std::optional<DiscountRequest> request);
    QCoro::Task<void> openEditCustomerInfoFlow();
    QCoro::Task<bool> requestDiscountFlow();
    QCoro::Task<void> cancelDiscountRequestFlow();
    QCoro::Task<void> rejectDiscountRequestFlow();
    QCoro::Task<void> openCreateOrderFlow();
    QCoro::Task<void> openLinkedOrdersFlow();
    QCoro::Task<void> confirmDeleteFlow();
    // True when the offer was deleted; the page then asks to close.
    QCoro::Task<bool> confirmAndDelete();
    QCoro::Task<void> openRecordAccessFlow();
    QCoro::Task<void> openMoreActionsFlow();
    // Starts the flow of a sheet action by its name; unknown names do nothing.
    void runSheetAction(const QString &action);

Q_SIGNALS:
    void offerChanged();
    void showLinkedOrdersActionChanged();
    void viewChanged();
    void stateChanged();
    // The offer was deleted from this page: the page closes.
    void closeRequested();

private:
    OfferDetailPageServices &services() const;
    std::optional<AppUser> user() const;
    void rebuild();
    void setBusy(bool OfferDetailPageState::*flag, bool value);
    QCoro::Task<std::optional<Offer>> navigateToEditPricing(bool hasActiveLinkedOrder, Offer offer, std::optional<DiscountRequest> request);
    QCoro::Task<std::optional<Offer>> navigateToEditCustomer(bool hasActiveLinkedOrder, Offer offer);
    QCoro::Task<void> cancelDiscountRequestLifecycle(DiscountRequest request, AppUser current);
    QCoro::Task<void> rejectDiscountRequestLifecycle(DiscountRequest request, AppUser current);
    using DiscountRequestLifecycle = QCoro::Task<void> (OfferDetailPageState::*)(DiscountRequest request, AppUser current);
    // Runs the lifecycle on the pending request under the busy flag; nothing without one.
    QCoro::Task<void> updatePendingDiscountRequest(DiscountRequestLifecycle lifecycle);
    QCoro::Task<void> openLinkedOrder(Order order);
    void warn(const QString &key);
    void inform(const QString &key);

    Offer m_offer;
    bool m_showLinkedOrdersAction = false;
    PagePresence m_presence;
    bool m_started = false;

    std::optional<QString> m_preparedByName;
    bool m_isPreparedByLoaded = false;
    bool m_isOpeningPdf = false;
    bool m_isDeleting = false;
    bool m_isEditingPricing = false;
    bool m_isEditingCustomerInfo = false;
    bool m_isUpdatingDiscountRequest = false;
    std::vector<Order> m_linkedOrders;
    std::optional<DiscountRequest> m_pendingRequest;
    std::vector<DiscountRequest> m_history;
    QList<AppUser> m_users;

    // Tickets of the loads: a load publishes only while its ticket is the newest of its kind.
    std::uint64_t m_preparedByTicket = 0;
    std::uint64_t m_linkedOrdersTicket = 0;
    std::uint64_t m_discountTicket = 0;

    QVariantList m_customerRows;
    QVariantList m_tankRows;
    QVariantList m_pricingRows;
    QVariantList m_termsRows;
    QMetaObject::Connection m_discountSync;
};

} // namespace quorvalin
