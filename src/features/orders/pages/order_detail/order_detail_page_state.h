#pragma once

#include "common/utils/page_presence.h"
#include "features/auth/models/app_user.h"
#include "features/offers/models/offer.h"
#include "features/order_revisions/models/order_revision.h"
#include "features/orders/models/financial_record.h"
#include "features/orders/models/order.h"
#include "features/orders/utils/order_detail_action_layout.h"
#include "features/orders/utils/order_detail_capabilities.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quorvalin {

class OrderDetailController;

// The order detail's own state: its controller (made once, from the order it opens with), the
// side data it loads (users, financial record, revisions), its six busy flags, and what the
// screen derives from them on every change (rows, summary, capabilities, action layout,
// timeline). Opening the page writes nothing. While any flag, or the controller's approving or
// stage flag, is set the page takes no input and cannot be left. Results that arrive after the
// page has gone are dropped.
class OrderDetailPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The order the page opens with (a QVariant holding an Order); later the controller's.
    Q_PROPERTY(QVariant order READ orderValue WRITE setOrderValue NOTIFY stateChanged)
    Q_PROPERTY(bool allowLinkedOfferShortcut READ allowLinkedOfferShortcut WRITE setAllowLinkedOfferShortcut NOTIFY stateChanged)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(OrderDetailController *controller READ controller NOTIFY stateChanged)

    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY stateChanged)
    Q_PROPERTY(QVariantList recordRows READ recordRows NOTIFY stateChanged)
    Q_PROPERTY(QVariantList cancellationRows READ cancellationRows NOTIFY stateChanged)
    Q_PROPERTY(QVariantList customerRows READ customerRows NOTIFY stateChanged)
    Q_PROPERTY(QVariantList tankRows READ tankRows NOTIFY stateChanged)
    Q_PROPERTY(QVariantList approvalRows READ approvalRows NOTIFY stateChanged)
    Q_PROPERTY(QVariantList holdRows READ holdRows NOTIFY stateChanged)
    Q_PROPERTY(QVariantList assemblyRows READ assemblyRows NOTIFY stateChanged)
    // Capability names to values, as OrderDetailCapabilities names them (nextStageLabel a text).
    Q_PROPERTY(QVariantMap capabilities READ capabilities NOTIFY stateChanged)
    Q_PROPERTY(QStringList shortcuts READ shortcuts NOTIFY stateChanged)
    Q_PROPERTY(QStringList priorityActions READ priorityActions NOTIFY stateChanged)
    Q_PROPERTY(QStringList sheetActions READ sheetActions NOTIFY stateChanged)
    // { label, meta, isCompleted, isCurrent, isLast, showsUndo } per pipeline stage.
    Q_PROPERTY(QVariantList timeline READ timeline NOTIFY stateChanged)
    Q_PROPERTY(bool showsResetHint READ showsResetHint NOTIFY stateChanged)
    Q_PROPERTY(QString assemblyDateText READ assemblyDateText NOTIFY stateChanged)
    Q_PROPERTY(bool hasPlannedAssemblyDate READ hasPlannedAssemblyDate NOTIFY stateChanged)
    Q_PROPERTY(QDateTime pickerStartDate READ pickerStartDate NOTIFY stateChanged)
    Q_PROPERTY(QString workOrderShortcutLabel READ workOrderShortcutLabel NOTIFY stateChanged)
    Q_PROPERTY(QString accountingShortcutLabel READ accountingShortcutLabel NOTIFY stateChanged)
    // "order_revision_create_offer_action" or "order_revision_open_pending"; empty without one.
    Q_PROPERTY(QString pendingRevisionLabelKey READ pendingRevisionLabelKey NOTIFY stateChanged)
    // { revisionNumber, revisionOfferNumber, status } per revision, as the store lists them.
    Q_PROPERTY(QVariantList revisions READ revisions NOTIFY stateChanged)
    // A history row opens only once the linked offer is known.
    Q_PROPERTY(bool canOpenRevisionHistory READ canOpenRevisionHistory NOTIFY stateChanged)
    Q_PROPERTY(bool areUsersLoaded READ areUsersLoaded NOTIFY stateChanged)

    Q_PROPERTY(bool isDeleting READ isDeleting NOTIFY stateChanged)
    Q_PROPERTY(bool isOpeningWorkOrder READ isOpeningWorkOrder NOTIFY stateChanged)
    Q_PROPERTY(bool isOpeningAccounting READ isOpeningAccounting NOTIFY stateChanged)
    Q_PROPERTY(bool isRevisionBusy READ isRevisionBusy NOTIFY stateChanged)
    Q_PROPERTY(bool isEditingCustomerInfo READ isEditingCustomerInfo NOTIFY stateChanged)
    Q_PROPERTY(bool isProducingPdf READ isProducingPdf NOTIFY stateChanged)
    Q_PROPERTY(bool isApproving READ isApproving NOTIFY stateChanged)
    Q_PROPERTY(bool isUpdatingStages READ isUpdatingStages NOTIFY stateChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY stateChanged)

public:
    explicit OrderDetailPageState(QObject *parent = nullptr);
    ~OrderDetailPageState() override;

    QVariant orderValue() const { return QVariant::fromValue(order()); }
    void setOrderValue(const QVariant &value);
    const Order &order() const;
    bool allowLinkedOfferShortcut() const { return m_allowLinkedOfferShortcut; }
    void setAllowLinkedOfferShortcut(bool allow);
    QQuickItem *view() const { return m_presence.view(); }
    void setView(QQuickItem *view);
    OrderDetailController *controller() const { return m_controller; }
    // Hears every saved copy of the order besides the orderUpdated signal (the route's caller).
    void setOnOrderUpdated(std::function<void(const Order &)> onOrderUpdated) { m_onOrderUpdated = std::move(onOrderUpdated); }

    QString title() const;
    QVariantMap summary() const;
    QVariantList recordRows() const { return m_recordRows; }
    QVariantList cancellationRows() const { return m_cancellationRows; }
    QVariantList customerRows() const { return m_customerRows; }
    QVariantList tankRows() const { return m_tankRows; }
    QVariantList approvalRows() const { return m_approvalRows; }
    QVariantList holdRows() const { return m_holdRows; }
    QVariantList assemblyRows() const { return m_assemblyRows; }
    QVariantMap capabilities() const;
    QStringList shortcuts() const;
    QStringList priorityActions() const;
    QStringList sheetActions() const;
    QVariantList timeline() const;
    bool showsResetHint() const;
    QString assemblyDateText() const;
    bool hasPlannedAssemblyDate() const;
    QDateTime pickerStartDate() const;
    QString workOrderShortcutLabel() const;
    QString accountingShortcutLabel() const;
    QString pendingRevisionLabelKey() const;
    QVariantList revisions() const;
    bool canOpenRevisionHistory() const;
    bool areUsersLoaded() const { return m_usersLoaded; }
    bool isDeleting() const { return m_isDeleting; }
    bool isOpeningWorkOrder() const { return m_isOpeningWorkOrder; }
    bool isOpeningAccounting() const { return m_isOpeningAccounting; }
    bool isRevisionBusy() const { return m_isRevisionBusy; }
    bool isEditingCustomerInfo() const { return m_isEditingCustomerInfo; }
    bool isProducingPdf() const { return m_isProducingPdf; }
    bool isApproving() const;
    bool isUpdatingStages() const;
    bool isBusy() const;

    // The capabilities of this build, as the screen offers them.
    OrderDetailCapabilities resolvedCapabilities() const;
    OrderDetailActionLayout resolvedLayout() const;
    const std::optional<FinancialRecord> &financialRecord() const { return m_financialRecord; }

    // Makes the controller and starts the loads; once.
    Q_INVOKABLE void start();
    // The page has left its navigator: nothing publishes any more.
    Q_INVOKABLE void markGone();
    bool isShown() const;

    // Runs the action of a shortcut row, a primary button or a sheet button by its name. Every
    // tap is ignored while the page is busy.
    Q_INVOKABLE void runAction(const QString &name);
    Q_INVOKABLE void openMoreActions();
    Q_INVOKABLE void completeNextStage();
    Q_INVOKABLE void undoLastStage();
    Q_INVOKABLE void openWorkOrderPdf();
    Q_INVOKABLE void openRevisionAt(int index);
    // The access sheet saved new grants: a copy of the order with them, written nowhere here.
    Q_INVOKABLE void adoptVisibleToUserIds(const QStringList &ids);

    // The flows, awaited by the actions above and by tests.
    QCoro::Task<void> loadActors();
    QCoro::Task<void> loadFinancialRecord();
    QCoro::Task<void> loadRevisions();
    QCoro::Task<void> approveFlow();
    QCoro::Task<void> deleteFlow();
    QCoro::Task<void> openWorkOrderPdfFlow();
    QCoro::Task<void> openWorkOrderDetailFlow();
    QCoro::Task<void> openAccountingFlow();
    QCoro::Task<void> editCustomerInfoFlow();
    QCoro::Task<void> startRevisionFlow();
    QCoro::Task<void> openPendingRevisionFlow();
    QCoro::Task<void> openRecordAccessFlow();
    QCoro::Task<void> openMoreActionsFlow();
    QCoro::Task<void> openLinkedOfferFlow();

Q_SIGNALS:
    void viewChanged();
    void stateChanged();
    // Every saved copy of the order.
    void orderUpdated(const QVariant &order);
    // The order was deleted: the page closes.
    void closeRequested();

private:
    std::optional<AppUser> user() const;
    void rebuild();
    void setFlag(bool OrderDetailPageState::*flag, bool value);
    void publishOrder(const Order &order);
    QCoro::Task<void> runUnderFlag(bool OrderDetailPageState::*flag, std::function<QCoro::Task<void>()> step);
    QCoro::Task<void> runHandler(OrderDetailActionId id);
    QCoro::Task<void> openRevisionFlow(OrderRevision revision);

    // None until the page is given its order (Order has no empty form).
    std::optional<Order> m_initialOrder;
    bool m_allowLinkedOfferShortcut = true;
    PagePresence m_presence;
    OrderDetailController *m_controller = nullptr;
    std::function<void(const Order &)> m_onOrderUpdated;

    bool m_isDeleting = false;
    bool m_isOpeningWorkOrder = false;
    bool m_isOpeningAccounting = false;
    bool m_isRevisionBusy = false;
    bool m_isEditingCustomerInfo = false;
    bool m_isProducingPdf = false;
    bool m_usersLoaded = false;
    std::vector<AppUser> m_users;
    std::optional<FinancialRecord> m_financialRecord;
    std::vector<OrderRevision> m_revisions;
    std::optional<OrderRevision> m_pendingRevision;

    QVariantList m_recordRows;
    QVariantList m_cancellationRows;
    QVariantList m_customerRows;
    QVariantList m_tankRows;
    QVariantList m_approvalRows;
    QVariantList m_holdRows;
    QVariantList m_assemblyRows;
};

} // namespace quorvalin
