/*
 * Drives the plan's dialogs with saves that stay open until the test ends them. A dialog operation
 * that writes goes through startSave, which counts the call and hands back a task waiting on the
 * promise in m_save; finishSave gives that promise its answer and so lets the dialog go on. Date
 * and day pickers return set values without waiting. Orders and reservations are built on each
 * call from constants and the arguments, so the save count and the open promise are the only state
 * that reset has to bring back.
 */
#pragma once

// The plan's dialogs, form, pickers and link sheet over sample orders and a scripted save, for
// their QML tests and the previews: QuorvalinTest.AssemblyPlanFormsTestDriver (QuorvalinPreview
// in the previews).

#include "features/assembly_plan/pages/assembly_plan_order_actions_dialog_body.h"
#include "features/assembly_plan/utils/assembly_plan_action_menu.h"
#include "features/assembly_plan/widgets/assembly_kit_actions_dialog.h"
#include "features/assembly_plan/widgets/assembly_plan_link_order_sheet.h"
#include "support/order_record_samples.h"

#include <QCoroFuture>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QQuickItem>
#include <QUrl>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace quorvalin::test {

// The operations given to a dialog capture this driver, so it must outlive each order dialog it
// has opened.
class AssemblyPlanFormsTestDriver : public QObject {
    Q_OBJECT
    Q_PROPERTY(int saveCalls READ saveCalls NOTIFY saveCallsChanged)

public:
    // Orders without a date: a numbered one with a revision, one on hold, an official one ...
    Q_INVOKABLE QVariantList sampleOrders(int count) const
    {
        QVariantList orders;
        for (const Order &order : sampleOrderList(count))
            orders.append(QVariant::fromValue(order));
        return orders;
    }
    // kind "placeholder" or "dayBlock", over the given days (the first is its date).
    Q_INVOKABLE QVariant reservation(const QString &kind, const QStringList &keys, const QString &customerName,
                                     const QString &note) const
    {
        // The first key becomes the date, and the key list is filled only from two days on:
        // {"2026-03-10"} gives that date and an empty list. With no keys the date is an empty
        // string. A kind other than "dayBlock" gives a placeholder.
        AssemblyReservation::Fields f;
        f.id = QStringLiteral("reservation-1");
        f.reservationDate = keys.value(0);
        f.reservationDateKeys = keys.size() > 1 ? keys : QStringList();
        f.type = kind == u"dayBlock" ? AssemblyReservationType::DayBlock : AssemblyReservationType::Placeholder;
        if (!customerName.isEmpty())
            f.customerName = customerName;
        if (!note.isEmpty())
            f.note = note;
        f.tankInfoText = QStringLiteral("3 × 2 × 2");
        return QVariant::fromValue(AssemblyReservation(f));
    }

    // The order actions dialog of an approved numbered order, every right granted, planned on
    // the given days (none: no date). Its saves wait until finishSave; the pickers answer at once
    // with pickedKey / pickedKeys.
    Q_INVOKABLE QObject *showOrderDialog(QQuickItem *context, const QStringList &plannedKeys)
    {
        // Starts from the full sample record and replaces the fields the actions depend on, so the
        // dialog does not change with that sample's status, runs or hold.
        Order::Fields f = test::fullOrderFields();
        f.status = OrderStatus::approved;
        f.productionRuns = {};
        f.isOnHold = false;
        f.activeRevisionNumber = 2;
        f.workOrderNumber = 1042;
        f.customerTitle = QStringLiteral("Ege Su Yapı A.Ş.");
        f.plannedAssemblyDate = std::nullopt;
        f.plannedAssemblyDateKeys = {};
        if (!plannedKeys.isEmpty()) {
            // This instant is the same whatever days are passed; only the key list follows
            // plannedKeys, and only when there are at least two. 21:00 UTC on 9 March is midnight
            // of 10 March at UTC+3, the first of the scripted days.
            f.plannedAssemblyDate = LocalDateTime(2026, 3, 9, 21, 0, 0, 0, 0, true);
            f.plannedAssemblyDateKeys = plannedKeys.size() > 1 ? plannedKeys : QStringList();
        }
        const Order order(f);
        AssemblyPlanActionMenu::OrderRights rights;
        rights.mayOpenDetail = true;
        rights.maySetDate = true;
        rights.mayClearDate = !plannedKeys.isEmpty();
        auto *body = new AssemblyPlanOrderActionsDialogBody(order, rights, scriptedOperations(), context, context);
        AppPopupPresentation *presentation = AssemblyKitActionsDialog::present(
            context, QStringLiteral("1042 (Rev.2) - Ege Su Yapı A.Ş."), QUrl(AssemblyKitActionsDialog::kButtonsBodyUrl),
            {{QStringLiteral("dialogState"), QVariant::fromValue<QObject *>(body)}});
        // The body goes into present as the dialog's state, and the presentation exists only once
        // present returns, so the link back to it can be made only here.
        body->attach(presentation);
        return presentation;
    }
    // The reservation actions of a placeholder (delivered or not) or a day block, for a manager.
    Q_INVOKABLE QObject *showReservationDialog(QQuickItem *context, const QString &kind, bool delivered)
    {
        AssemblyReservation::Fields f;
        f.id = QStringLiteral("reservation-1");
        f.reservationDate = QStringLiteral("2026-03-10");
        f.type = kind == u"dayBlock" ? AssemblyReservationType::DayBlock : AssemblyReservationType::Placeholder;
        f.isDelivered = delivered;
        const AppUser manager =
            AppUser(QStringLiteral("u1"), QStringLiteral("Ayşe"), QStringLiteral("a@x.com")).copyWith({.isManager = true});
        return AssemblyKitActionsDialog::present(
            context, QStringLiteral("Reservation"), QUrl(AssemblyKitActionsDialog::kButtonsBodyUrl),
            {{QStringLiteral("buttons"), AssemblyPlanActionMenu::toVariantList(
                                             AssemblyPlanActionMenu::reservationActionButtons(AssemblyReservation(f), manager))}});
    }
    Q_INVOKABLE QObject *showLinkSheet(QQuickItem *context, int count, bool isDark)
    {
        // The sheet gets the same orders, in the same order, as sampleOrders returns for this
        // count, so a test can compare a picked row with that list.
        return presentAssemblyPlanLinkOrderSheet(context, isDark, sampleOrderList(count));
    }

    Q_INVOKABLE void finishSave(bool saved)
    {
        if (!m_save)
            return;
        // m_save is emptied before the promise finishes, so a save started in answer to the result
        // keeps its own promise, and a second finishSave in a row does nothing.
        const std::shared_ptr<QPromise<bool>> save = std::move(m_save);
        save->addResult(saved);
        save->finish();
    }
    int saveCalls() const { return m_saveCalls; }
    Q_INVOKABLE void reset()
    {
        // Ends a waiting save with false before the count goes back to zero, so no dialog from the
        // last test is left waiting.
        finishSave(false);
        m_saveCalls = 0;
        emit saveCallsChanged();
    }

signals:
    void saveCallsChanged();

private:
    static std::vector<Order> sampleOrderList(int count)
    {
        // Both lists have six entries and are read with i % 6, so they must keep the same length
        // as that divisor; the seventh order starts over with the first customer and city.
        const char *customers[] = {"Ege Su Yapı A.Ş.", "Anadolu Tarım Kooperatifi", "Marmara Belediyesi Su ve Kanalizasyon İdaresi",
                                   "Kuzey Otel", "Delta İnşaat", "Yıldız Çiftliği"};
        const char *cities[] = {"İzmir", "Konya", "", "Trabzon", "Ankara", "Bursa"};
        std::vector<Order> orders;
        for (int i = 0; i < count; ++i) {
            // The flags follow the index, so a larger count only adds orders at the end. For i = 2
            // this gives order-3: number 1042, revision 1, volume 8 + 4.5 * 2 = 17, official,
            // stainless, not on hold and with an empty city. For i = 1 it gives order-2: on hold,
            // without a number, volume 12.5.
            Order::Fields f = test::newOrderFields();
            f.id = QStringLiteral("order-%1").arg(i + 1);
            f.status = OrderStatus::approved;
            f.customerTitle = QString::fromUtf8(customers[i % 6]);
            f.city = QString::fromUtf8(cities[i % 6]);
            f.volume = 8 + 4.5 * i;
            f.isOnHold = i % 3 == 1;
            f.isOfficial = i % 2 == 0;
            f.isStainless = i % 4 == 2;
            if (i % 2 == 0)
                f.workOrderNumber = 1040 + i;
            if (i == 2)
                f.activeRevisionNumber = 1;
            orders.push_back(Order(f));
        }
        return orders;
    }

    static QCoro::Task<bool> waitForSave(QFuture<bool> save)
    {
        // A promise dropped before it finishes cancels its future, which ends this wait with no
        // result; the check below then answers false, where asking for the result would not be
        // valid.
        co_await save;
        co_return save.isValid() && save.resultCount() > 0 ? save.result() : false;
    }
    static QCoro::Task<std::optional<QDate>> pickScriptedDate() { co_return QDate(2026, 3, 12); }
    static QCoro::Task<std::optional<QStringList>> pickScriptedDays()
    {
        co_return QStringList{QStringLiteral("2026-03-10"), QStringLiteral("2026-03-11")};
    }
    static QCoro::Task<void> openNothing() { co_return; }

    QCoro::Task<bool> startSave()
    {
        // The count and its signal come before the new promise, so a handler that calls finishSave
        // directly cannot end this save. Starting a save while another waits replaces m_save and
        // drops the older promise, and the older save then answers false.
        ++m_saveCalls;
        emit saveCallsChanged();
        m_save = std::make_shared<QPromise<bool>>();
        m_save->start();
        return waitForSave(m_save->future());
    }

    AssemblyPlanOrderActionsDialogBody::Operations scriptedOperations()
    {
        // The lambdas are not coroutines themselves: they return tasks of static functions that
        // take what they need by value, so a waiting task does not rely on the lambda still
        // existing. The three saves share m_save and ignore the date, days and order they are
        // given.
        AssemblyPlanOrderActionsDialogBody::Operations operations;
        operations.pickDate = [](QQuickItem *, LocalDateTime, QString) { return pickScriptedDate(); };
        operations.pickDays = [](QQuickItem *, QStringList, QString) { return pickScriptedDays(); };
        operations.moveOrderToDate = [this](Order, QString) { return startSave(); };
        operations.setOccupancy = [this](QStringList, Order) { return startSave(); };
        operations.clearDate = [this](Order) { return startSave(); };
        operations.openDetail = [](QQuickItem *, Order) { return openNothing(); };
        return operations;
    }

    // Set from startSave to finishSave, and null when no save waits.
    std::shared_ptr<QPromise<bool>> m_save;
    int m_saveCalls = 0;
};

} // namespace quorvalin::test
