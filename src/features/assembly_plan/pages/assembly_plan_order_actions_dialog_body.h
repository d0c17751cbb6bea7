#pragma once

#include "common/utils/local_date_time.h"
#include "common/widgets/app_popup_presentation.h"
#include "features/assembly_plan/utils/assembly_plan_action_menu.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace quorvalin {

class AssemblyPlanController;

// The order actions dialog while it is shown: its buttons and the busy flag of a running save.
// Its steps (pick a date, spread across days, clear) keep the dialog open; a save that answers
// true closes it, false or a failure leaves it open and idle again. While busy every tap is
// ignored, and a step goes on after a wait only while the dialog is still shown.
class AssemblyPlanOrderActionsDialogBody : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the order actions")
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(QVariantList buttons READ buttons CONSTANT)

public:
    // What the steps call; the controller's operations and the plan's pickers by default.
    struct Operations {
        std::function<QCoro::Task<std::optional<QDate>>(QQuickItem *, LocalDateTime, QString)> pickDate;
        std::function<QCoro::Task<std::optional<QStringList>>(QQuickItem *, QStringList, QString)> pickDays;
        std::function<QCoro::Task<bool>(Order, QString)> moveOrderToDate;
        std::function<QCoro::Task<bool>(QStringList, Order)> setOccupancy;
        std::function<QCoro::Task<bool>(Order)> clearDate;
        std::function<QCoro::Task<void>(QQuickItem *, Order)> openDetail;
    };
    static Operations controllerOperations(AssemblyPlanController *controller);

    AssemblyPlanOrderActionsDialogBody(Order order, AssemblyPlanActionMenu::OrderRights rights, Operations operations,
                                       QQuickItem *screenContext, QObject *parent = nullptr);

    const Order &order() const { return m_order; }
    bool isBusy() const { return m_busy; }
    QVariantList buttons() const;
    // The dialog this body sits in; its end is the body's "no longer shown".
    void attach(AppPopupPresentation *presentation) { m_presentation = presentation; }
    bool isShown() const { return m_presentation && !m_presentation->isFinished(); }
    void setBusy(bool busy);
    void close(const QVariant &result);
    const Operations &operations() const { return m_operations; }
    QQuickItem *screenContext() const { return m_screenContext; }

    // A tap on a button (an AssemblyPlanAction) from the body item; ignored while busy.
    Q_INVOKABLE void trigger(int action, QQuickItem *body);
    Q_INVOKABLE void keepWith(QObject *body) { setParent(body); }

signals:
    void busyChanged();

private:
    Order m_order;
    AssemblyPlanActionMenu::OrderRights m_rights;
    Operations m_operations;
    QPointer<QQuickItem> m_screenContext;
    QPointer<AppPopupPresentation> m_presentation;
    bool m_busy = false;
};

} // namespace quorvalin
