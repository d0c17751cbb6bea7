#pragma once

#include "common/lists/idle_steps.h"
#include "common/lists/list_controller_instance.h"
#include "common/lists/live_list_watch.h"
#include "common/lists/live_selection.h"
#include "common/lists/record_snapshot.h"
#include "common/utils/order_list_sort.h"
#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/repositories/order_revision_read_scope.h"
#include "features/orders/controllers/orders_list_row_model.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"
#include "features/orders/models/orders_composition_mode.h"
#include "features/orders/models/orders_desktop_extended_pane.h"
#include "features/orders/utils/order_list_status_filter_selection.h"
#include "features/orders/utils/order_search_filter.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

namespace quorvalin {

class AppSettings;
class AuthSessionHooks;
class OrderRepository;
class OrderRevisionRepository;
class OrdersListPreferencesService;
class UserRepository;

// The one process-wide state of the orders tab: the live list of the orders the signed-in user
// may see, the company's users (creator names), the revision badge sets, its filters and search,
// and the desktop composition beside it (the selected order and the panes linked to it). The
// rows the list shows are kept in `rows`, rebuilt whenever one of their inputs changes.
//
// The orders watch runs on a LiveListWatch: one per scope (company and user), the badge and user
// watches following it, started anew after it ended; a pull refresh runs one at a time, lasts at
// least 400 ms and drops live deliveries while it runs.
class OrdersListController : public QObject, public ListControllerInstance<OrdersListController> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(OrdersListRowModel *rows READ rows CONSTANT)
    Q_PROPERTY(int orderCount READ orderCount NOTIFY ordersChanged)
    Q_PROPERTY(int filteredCount READ filteredCount NOTIFY filteredCountChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged BINDABLE bindableIsLoading)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged BINDABLE bindableSearchQuery)
    // The selection's bits (see OrderListStatusFilterSelection::bits).
    Q_PROPERTY(int statusFilterBits READ statusFilterBits WRITE setStatusFilterBits NOTIFY statusFilterSelectionChanged)
    // Empty: none.
    Q_PROPERTY(QString selectedOrderId READ selectedOrderIdText NOTIFY selectedOrderIdChanged)
    // The order of the detail pane (an Order), or null: the selected id among the shown orders,
    // else among all orders.
    Q_PROPERTY(QVariant selectedOrder READ selectedOrderValue NOTIFY selectedOrderChanged)
    // An OrdersCompositionMode.
    Q_PROPERTY(int compositionMode READ compositionModeValue NOTIFY compositionModeChanged)
    // An OrdersDesktopExtendedPane.
    Q_PROPERTY(int extendedPane READ extendedPaneValue NOTIFY extendedPaneChanged)
    // OrdersDesktopExtendedPane values, oldest first.
    Q_PROPERTY(QVariantList linkedPanes READ linkedPaneValues NOTIFY linkedPanesChanged)
    Q_PROPERTY(QVariant linkedWorkOrderSheet READ linkedWorkOrderSheet NOTIFY linkedWorkOrderSheetChanged)
    // A FinancialRecord, or null.
    Q_PROPERTY(QVariant linkedFinancialRecord READ linkedFinancialRecordValue NOTIFY linkedFinancialRecordChanged)
    // An Offer, or null.
    Q_PROPERTY(QVariant linkedSourceOffer READ linkedSourceOfferValue NOTIFY linkedSourceOfferChanged)
    // A user is signed in: cards show creator names.
    Q_PROPERTY(bool showsCreator READ showsCreator NOTIFY showsCreatorChanged)

public:
    using OrderList = std::shared_ptr<const std::vector<Order>>;
    using UserList = std::shared_ptr<const std::vector<AppUser>>;

    // What the controller works with; empty members take the process-wide ones.
    struct Dependencies {
        Dependencies() {}
        std::function<OrderRepository *()> orderRepository;
        std::function<OrderRevisionRepository *()> orderRevisionRepository;
        std::function<UserRepository *()> userRepository;
        std::function<std::optional<AppUser>()> currentUser;
        // The resolved company id; none while no company is resolved.
        std::function<std::optional<QString>()> companyId;
        OrdersListPreferencesService *preferences = nullptr;
        AppSettings *settings = nullptr;
        // The offers list's set of offers with an order that is not cancelled.
        std::function<void(QSet<QString>)> publishActiveOrderOfferIds;
        // Pushes the order's detail page (changes reach the callback); completes when it closes.
        std::function<QCoro::Task<void>(QQuickItem *, Order, std::function<void(const Order &)>)> openDetail;
    };

    // Sign-out resets the list; the shell's orders tab and the return of connectivity start its
    // watch; back in the composition closes its panes.
    static void registerHooks(AuthSessionHooks &hooks);

    // No default constructor: QML would make its own list with it instead of calling create().
    explicit OrdersListController(Dependencies dependencies, QObject *parent = nullptr);
    ~OrdersListController() override;

    // Values.
    std::vector<Order> orders() const { return *m_orders.value(); }
    std::vector<AppUser> users() const { return *m_users.value(); }
    QSet<QString> pendingRevisionOrderIds() const { return m_pendingRevisionOrderIds.value(); }
    QSet<QString> revisedOrderIds() const { return m_revisedOrderIds.value(); }
    bool isLoading() const { return m_isLoading.value(); }
    QBindable<bool> bindableIsLoading() { return &m_isLoading; }
    QString searchQuery() const { return m_searchQuery.value(); }
    QBindable<QString> bindableSearchQuery() { return &m_searchQuery; }
    void setSearchQuery(const QString &query);
    Q_INVOKABLE void clearSearchQuery();
    OrderListStatusFilterSelection statusFilterSelection() const { return m_statusFilterSelection.value(); }
    // A different selection is set and saved without waiting for the save.
    void setStatusFilterSelection(const OrderListStatusFilterSelection &selection);
    std::optional<QString> selectedOrderId() const { return m_selectedOrderId.value(); }
    OrdersCompositionMode compositionMode() const { return m_compositionMode.value(); }
    OrdersDesktopExtendedPane extendedPane() const { return m_extendedPane.value(); }
    QList<OrdersDesktopExtendedPane> linkedPanes() const { return m_linkedPanes.value(); }
    std::optional<FinancialRecord> linkedFinancialRecord() const { return m_linkedFinancialRecord.value(); }
    std::optional<Offer> linkedSourceOffer() const { return m_linkedSourceOffer.value(); }

    // The orders that pass the status selection and, with a search text, the search, in the
    // order of orders.
    std::vector<Order> filteredOrders() const;

    // Watch and refresh.
    // Completes when the orders watch has delivered its first list or failed.
    QCoro::Task<void> startWatching();
    // One reload from the repositories (after new orders were saved).
    QCoro::Task<void> loadOrders();
    // Pull to refresh; overlapping calls share one refresh.
    QCoro::Task<void> refreshOrders();
    // Stops everything bound to the user (sign-out).
    QCoro::Task<void> reset();
    // Shows the loading state with nothing held.
    void prepareForReload();
    // Reads the revision badge sets once; a failure changes nothing.
    QCoro::Task<void> refreshRevisionBadgeOrderIds();

    // Records.
    // Replaces the cached copy of an order; an order the list does not hold is not added.
    void replaceOrderInCache(const Order &order);
    // Drops the order; a selected order is unselected.
    void removeFromCache(const QString &orderId);

    // Composition.
    Q_INVOKABLE void selectOrderForComposition(const QString &orderId);
    void setLinkedWorkOrderSheet(QVariant sheet);
    void setLinkedFinancialRecord(std::optional<FinancialRecord> record);
    void setLinkedSourceOffer(std::optional<Offer> offer);
    void pushCompositionLinkedPane(OrdersDesktopExtendedPane pane, bool isDesktop);
    // True when something closed: the newest linked pane, else the selection.
    Q_INVOKABLE bool popCompositionPane();
    void resetOrdersCompositionPanes();

    // The order's detail as a full page; the revision badges are read again once it closes.
    QCoro::Task<void> openOrderDetail(QQuickItem *context, Order order);

    // For QML.
    OrdersListRowModel *rows() { return &m_rows; }
    int orderCount() const { return int(m_orders.value()->size()); }
    int filteredCount() const { return m_rows.count(); }
    int statusFilterBits() const { return m_statusFilterSelection.value().bits(); }
    void setStatusFilterBits(int bits);
    QString selectedOrderIdText() const { return m_selectedOrderId.value().value_or(QString()); }
    QVariant selectedOrderValue() const { return m_selection.value(); }
    int compositionModeValue() const { return int(m_compositionMode.value()); }
    int extendedPaneValue() const { return int(m_extendedPane.value()); }
    QVariantList linkedPaneValues() const;
    QVariant linkedWorkOrderSheet() const { return m_linkedWorkOrderSheet.value(); }
    QVariant linkedFinancialRecordValue() const;
    QVariant linkedSourceOfferValue() const;
    bool showsCreator() const { return currentUser().has_value(); }
    // Status selections as bits, for the filter control and its sheet.
    Q_INVOKABLE static int toggledStatusBits(int bits, int status);
    Q_INVOKABLE static bool statusBitsContain(int bits, int status);
    Q_INVOKABLE static bool statusBitsAreAll(int bits);
    Q_INVOKABLE static int statusBitsCount(int bits);
    Q_INVOKABLE static QString statusBitsSummary(int bits);
    // The label key of an OrderListStatusFilter.
    Q_INVOKABLE static QString statusLabelKey(int status);
    // Starts a pull refresh; refreshEnded follows when it ends (its failure goes to the error
    // handler).
    Q_INVOKABLE void startRefresh();
    // A tap on a row outside the composition.
    Q_INVOKABLE void openOrderDetailFrom(QQuickItem *context, const QString &orderId);
    // A saved copy from a detail page (an Order value).
    Q_INVOKABLE void replaceOrderValue(const QVariant &order);
    // Whether a page of the module is part of this build ("qrc:/..." address).
    Q_INVOKABLE static bool pageAvailable(const QString &url);
    // {id, customerTitle} of an Order or Offer value; empty for anything else.
    Q_INVOKABLE QVariantMap recordSummaryOf(const QVariant &record) const;

    // The signed-in user or the languages changed: the rows again.
    void rebuildRows();

Q_SIGNALS:
    void ordersChanged();
    void usersChanged();
    void revisionBadgeSetsChanged();
    void isLoadingChanged();
    void searchQueryChanged();
    void statusFilterSelectionChanged();
    void selectedOrderIdChanged();
    void selectedOrderChanged();
    void compositionModeChanged();
    void extendedPaneChanged();
    void linkedPanesChanged();
    void linkedWorkOrderSheetChanged();
    void linkedFinancialRecordChanged();
    void linkedSourceOfferChanged();
    void filteredCountChanged();
    void showsCreatorChanged();
    void refreshEnded();

private:
    // What the list keeps of one order between rebuilds: its sort key, its day, and its search
    // texts, prepared at the first search that needs them.
    struct Kept {
        explicit Kept(const Order &order);
        OrderListSort::DisplayKey sortKey;
        // The creation day (year, month, day as one number): one heading per day.
        int creationDay = 0;
        std::optional<OrderSearchFilter::Prepared> search;
        // The creator's name as of the users of `creatorNameGeneration` (0: not looked up yet).
        QString creatorName;
        quint64 creatorNameGeneration = 0;
    };
    using Snapshot = RecordSnapshot<Order, Kept>;

    std::optional<AppUser> currentUser() const;
    OrdersListPreferencesService &preferences() const;
    AppSettings &settings() const;

    LiveListWatch::Source watchSource();
    QCoro::Task<void> loadStatusFilterPreference();
    CloudListenerRegistration watchRevisionBadges(const LiveListWatch::Guard &guard);
    // The revisions the viewer may read: those of the orders held, or every one for a viewer
    // who sees every order.
    OrderRevisionReadScope revisionReadScope() const;
    // Starts the badge watch once there is something to ask about, and again when the scope moves.
    void followRevisionBadgeScope();
    CloudListenerRegistration watchUsers(const std::optional<AppUser> &user, const LiveListWatch::Guard &guard);
    QCoro::Task<void> reloadOrdersFromStorage(std::optional<AppUser> user, LiveListWatch::Guard guard);
    void publishDelivery(const std::vector<Order> &orders);
    void clearHeld();
    static const OrderSearchFilter::Prepared &searchTextsOf(Snapshot::Entry &entry);
    void countActiveOfferIds(const Order &order, int change);
    void publishActiveOfferIds();

    void setOrders(std::vector<Order> orders);
    void setUsers(std::vector<AppUser> users);
    void setRevisionBadgeSets(QSet<QString> pending, QSet<QString> revised);
    void syncLegacyComposition(const QList<OrdersDesktopExtendedPane> &stack, bool isDesktop);
    void clearLinkedPaneData(OrdersDesktopExtendedPane pane);
    std::vector<std::size_t> filteredIndices() const;
    void updateSelectedOrder();

    Dependencies m_dependencies;
    OrdersListRowModel m_rows;
    Snapshot m_snapshot;
    // Offer ids of the non-cancelled orders held, kept up to date as orders arrive and leave;
    // an id that more orders hold counts the others, so that it stays while one is left.
    QSet<QString> m_activeOfferIds;
    QHash<QString, int> m_activeOfferIdExtraHolders;
    // Grows with every change of users; entries keep names looked up under an older one.
    quint64 m_usersGeneration = 1;
    IdleSteps m_searchPreparation;
    // The revision badge watch and the scope it was started with: it runs while the companion
    // that started it does, and starts again when the orders held move the scope. Declared
    // before the watch, whose companion registration ends it.
    struct RevisionBadgeFollow {
        LiveListWatch::Guard guard;
        OrderRevisionReadScope scope;
        CloudListenerRegistration registration;
        bool started = false;
    };
    std::optional<RevisionBadgeFollow> m_revisionBadges;
    LiveListWatch m_watch;
    LiveSelection<Order> m_selection;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrdersListController, OrderList, m_orders, std::make_shared<const std::vector<Order>>(),
                                         &OrdersListController::ordersChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrdersListController, UserList, m_users, std::make_shared<const std::vector<AppUser>>(),
                                         &OrdersListController::usersChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrdersListController, QSet<QString>, m_pendingRevisionOrderIds, &OrdersListController::revisionBadgeSetsChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrdersListController, QSet<QString>, m_revisedOrderIds, &OrdersListController::revisionBadgeSetsChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrdersListController, bool, m_isLoading, false, &OrdersListController::isLoadingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrdersListController, QString, m_searchQuery, &OrdersListController::searchQueryChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrdersListController, OrderListStatusFilterSelection, m_statusFilterSelection,
                                         OrderListStatusFilterSelection::all(), &OrdersListController::statusFilterSelectionChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrdersListController, std::optional<QString>, m_selectedOrderId, &OrdersListController::selectedOrderIdChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrdersListController, OrdersCompositionMode, m_compositionMode, OrdersCompositionMode::ListDetail,
                                         &OrdersListController::compositionModeChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OrdersListController, OrdersDesktopExtendedPane, m_extendedPane, OrdersDesktopExtendedPane::none,
                                         &OrdersListController::extendedPaneChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrdersListController, QList<OrdersDesktopExtendedPane>, m_linkedPanes, &OrdersListController::linkedPanesChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrdersListController, QVariant, m_linkedWorkOrderSheet, &OrdersListController::linkedWorkOrderSheetChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrdersListController, std::optional<FinancialRecord>, m_linkedFinancialRecord,
                               &OrdersListController::linkedFinancialRecordChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OrdersListController, std::optional<Offer>, m_linkedSourceOffer, &OrdersListController::linkedSourceOfferChanged)
};

} // namespace quorvalin
