#pragma once

#include "common/lists/list_controller_instance.h"
#include "common/lists/live_list_watch.h"
#include "features/assembly_plan/models/assembly_plan_day_group.h"
#include "features/assembly_plan/models/assembly_plan_order_drag.h"
#include "features/assembly_plan/models/assembly_reservation.h"
#include "features/assembly_plan/models/assembly_reservation_type.h"
#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"
#include "features/reporting/models/reporting_period.h"
#include "features/reporting/models/reporting_period_type.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_listener_registration.h"

#include <QCoroTask>
#include <QObject>
#include <QProperty>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

namespace quorvalin {

class AssemblyReservationRepository;
class AuthSessionHooks;
class OrderRepository;

// The one process-wide state of the assembly plan: the shown period, every planned order of the
// company, the reservations around the period, the day groups built from them and the selected
// day. Two live watches follow the orders and the reservations; they keep running when the page
// closes and stop at sign-out (reset) or when the user or company changes. A watch that failed
// for a reason worth retrying restarts after a wait that starts at 500 ms and doubles up to 30 s,
// back to 500 ms once a list arrives.
//
// The placement operations (assembly_plan_placement_ops.cpp) and the reservation operations
// (assembly_plan_reservation_ops.cpp) are further operations of this controller.
class AssemblyPlanController : public QObject, public ListControllerInstance<AssemblyPlanController> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // A ReportingPeriodType.
    Q_PROPERTY(int periodType READ periodTypeValue NOTIFY periodTypeChanged)
    Q_PROPERTY(QString activePeriodKey READ activePeriodKey NOTIFY activePeriodChanged)
    Q_PROPERTY(QString selectedDateKey READ selectedDateKey NOTIFY selectedDateKeyChanged BINDABLE bindableSelectedDateKey)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged BINDABLE bindableIsLoading)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY isSavingChanged BINDABLE bindableIsSaving)

public:
    // What the controller works with; empty members take the process-wide ones.
    struct Dependencies {
        Dependencies() {}
        std::function<OrderRepository *()> orderRepository;
        std::function<AssemblyReservationRepository *()> reservationRepository;
        std::function<std::optional<AppUser>()> currentUser;
        // The resolved company id; none while no company is resolved.
        std::function<std::optional<QString>()> companyId;
        // The current owner id of the signed-in user (the cloud account's uid, else the user id).
        std::function<std::optional<QString>(const std::optional<AppUser> &)> ownerId;
        // A new random version-4 id.
        std::function<QString()> newId;
        // Pushes the order's detail page with its linked-offer shortcut (changes reach the
        // callback); completes when it closes.
        std::function<QCoro::Task<void>(QQuickItem *, Order, std::function<void(const Order &)>)> openDetail;
        // Clears the order's planned assembly date through the order detail's rules; the saved
        // order, or none when refused.
        std::function<QCoro::Task<std::optional<Order>>(Order)> clearPlannedAssemblyDate;
    };

    // instance(), create() (the QML singleton) and replaceInstanceForTests() come from
    // ListControllerInstance. Sign-out resets the plan.
    static void registerHooks(AuthSessionHooks &hooks);

    // No default constructor: QML would make its own plan with it instead of calling create().
    explicit AssemblyPlanController(Dependencies dependencies, QObject *parent = nullptr);
    ~AssemblyPlanController() override;

    // Values.
    ReportingPeriodType periodType() const { return m_periodType.value(); }
    int periodTypeValue() const { return static_cast<int>(periodType()); }
    const ReportingPeriod &activePeriod() const { return m_activePeriod; }
    QString activePeriodKey() const { return m_activePeriod.key(); }
    const std::vector<Order> &orders() const { return m_orders; }
    const std::vector<AssemblyReservation> &reservations() const { return m_reservations; }
    const std::vector<AssemblyPlanDayGroup> &dayGroups() const { return m_dayGroups; }
    QString selectedDateKey() const { return m_selectedDateKey.value(); }
    QBindable<QString> bindableSelectedDateKey() { return &m_selectedDateKey; }
    bool isLoading() const { return m_isLoading.value(); }
    QBindable<bool> bindableIsLoading() { return &m_isLoading; }
    bool isSaving() const { return m_isSaving.value(); }
    QBindable<bool> bindableIsSaving() { return &m_isSaving; }

    // Watching.
    // Starts the two watches for the signed-in user, or keeps them when they already run for
    // the same company and user.
    QCoro::Task<void> startWatching();
    // Stops the watches and empties the lists; the period stays.
    QCoro::Task<void> reset();

    // Period and selection.
    Q_INVOKABLE void goToCurrentPeriod();
    Q_INVOKABLE void goToNextPeriod();
    Q_INVOKABLE void goToPreviousPeriod();
    void setPeriodType(ReportingPeriodType type);
    Q_INVOKABLE void setPeriodTypeValue(int type) { setPeriodType(static_cast<ReportingPeriodType>(type)); }
    // A key outside the shown days is ignored.
    Q_INVOKABLE void selectDateKey(const QString &dateKey);

    // Opens the order's detail when the user may see it; completes when it closes.
    QCoro::Task<void> openOrderDetail(QQuickItem *context, Order order);

    // Placement (assembly_plan_placement_ops.cpp).
    QCoro::Task<bool> moveOrderToDate(Order order, QString targetDateKey);
    QCoro::Task<bool> placePlanItem(AssemblyPlanOrderDrag request, QString targetDateKey, int targetIndex);
    QCoro::Task<bool> setOrderAssemblyOccupancy(QStringList pickedDateKeys, Order order);
    QCoro::Task<bool> setReservationOccupancy(QStringList pickedDateKeys, AssemblyReservation reservation);

    // Reservations (assembly_plan_reservation_ops.cpp).
    QCoro::Task<std::optional<AssemblyReservation>> createReservation(std::optional<QString> customerName, QString dayKey,
                                                                      QStringList pickedDateKeys, std::optional<QString> note,
                                                                      std::optional<QString> tankInfoText,
                                                                      AssemblyReservationType type);
    QCoro::Task<std::optional<AssemblyReservation>> updateReservation(AssemblyReservation reservation);
    QCoro::Task<bool> deleteReservation(QString reservationId);
    QCoro::Task<bool> setReservationDelivered(bool delivered, AssemblyReservation reservation);
    QCoro::Task<bool> linkOrderToReservation(Order order, AssemblyReservation reservation);
    QCoro::Task<bool> clearOrderAssemblyDate(Order order);
    struct ReservationFormTarget {
        std::optional<AssemblyReservation> existingReservation;
        std::optional<QString> selectedOrderId;
    };
    QCoro::Task<bool> persistReservationForm(std::optional<QString> customerName, QString dayKey, QStringList pickedDateKeys,
                                             std::optional<QString> note, std::optional<QString> tankInfoText,
                                             std::optional<AssemblyReservationType> type, ReservationFormTarget target);
    std::optional<Order> orderById(const std::optional<QString> &orderId) const;
    QCoro::Task<std::optional<Order>> resolveOrderById(QString orderId);
    // Approved, not cancelled, no planned date.
    std::vector<Order> linkableOrders() const;
    // Never fails: a failed read gives the orders collected so far.
    QCoro::Task<std::vector<Order>> loadLinkableOrders(std::optional<AssemblyReservation> reservation = std::nullopt);
    std::vector<Order> reservationFormOrdersFrom(const std::optional<AssemblyReservation> &reservation,
                                                 const std::vector<Order> &orders) const;

signals:
    void periodTypeChanged();
    void activePeriodChanged();
    void selectedDateKeyChanged();
    void isLoadingChanged();
    void isSavingChanged();
    void ordersChanged();
    void reservationsChanged();
    void dayGroupsChanged();

private:
    // Shared by the controller and its operation files.
    std::optional<AppUser> currentUser() const;
    OrderRepository &orderRepository() const;
    AssemblyReservationRepository &reservationRepository() const;
    // Saving spans nest (a link writes the order and then the reservation): isSaving holds
    // until the outermost one ends.
    void beginSaving();
    void endSaving();
    void publishOrders(std::vector<Order> orders);
    void publishReservations(std::vector<AssemblyReservation> reservations);
    // The first order of the same id is replaced; an order the plan lacks is ignored.
    void replaceOrder(const Order &order);
    void rebuildGroups();
    void ensureSelectedDateInPeriod();
    void syncSelectedDateToActivePeriod();
    void setActivePeriod(ReportingPeriod period);
    void restartReservationWatch();
    std::optional<QString> scopeKey() const;
    LiveListWatch::Source ordersWatchSource();
    CloudListenerRegistration watchOrders(const std::optional<AppUser> &user, const LiveListWatch::Feed &feed);
    void onOrdersDelivered(const std::vector<Order> &orders);
    void onOrdersWatchFailed(const std::exception_ptr &failure);
    void scheduleOrdersWatchRestart();
    void onReservationsWatchFailed(const std::exception_ptr &failure);
    bool shouldRestartWatch(const std::exception_ptr &failure) const;
    // Placement helpers (assembly_plan_placement_ops.cpp).
    QCoro::Task<bool> persistCrossPeriodMove(AssemblyPlanOrderDrag request, QString targetDateKey);
    std::optional<LocalDateTime> appendSortAtForDate(const QString &dateKey) const;

    Dependencies m_dependencies;
    // The orders watch: its scope, its first list and the loading state.
    LiveListWatch m_ordersWatch;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AssemblyPlanController, ReportingPeriodType, m_periodType, ReportingPeriodType::Month,
                                         &AssemblyPlanController::periodTypeChanged)
    ReportingPeriod m_activePeriod;
    std::vector<Order> m_orders;
    std::vector<AssemblyReservation> m_reservations;
    std::vector<AssemblyPlanDayGroup> m_dayGroups;
    Q_OBJECT_BINDABLE_PROPERTY(AssemblyPlanController, QString, m_selectedDateKey, &AssemblyPlanController::selectedDateKeyChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AssemblyPlanController, bool, m_isLoading, false, &AssemblyPlanController::isLoadingChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(AssemblyPlanController, bool, m_isSaving, false, &AssemblyPlanController::isSavingChanged)

    // Watch state; the controller's own file owns it. The orders subscription lives in
    // m_ordersWatch; m_scopeKey names the company and user the watches serve, none while not
    // watching (also while an orders restart waits).
    std::optional<CloudListenerRegistration> m_reservationsSubscription;
    std::optional<QString> m_scopeKey;
    bool m_ordersRestartScheduled = false;
    quint64 m_ordersGeneration = 0;
    int m_savingDepth = 0;
    TimerHandle m_ordersRestartTimer;
    TimerHandle m_reservationsRestartTimer;
    std::chrono::milliseconds m_ordersRestartDelay{500};
    std::chrono::milliseconds m_reservationsRestartDelay{500};
    quint64 m_reservationsGeneration = 0;
};

} // namespace quorvalin
