/*
 * Turns a scenario map into an order and a set of page services that answer from memory. The
 * driver's install() fills the services, makes them current for the page and returns the order;
 * the page then calls them, and each workflow step notes its name before it waits at a shared
 * gate. release() opens that gate, while reset() also takes the services away again. Scenarios
 * therefore run as install, use, optional release, read calls(), reset.
 */
#pragma once

// Fixture data behind the order detail page for its QML tests and the gallery: a signed-in
// member, the company's users, an order in a chosen state, fake document and revision screens,
// and a record of what the page asked for. The more-actions sheet stays real; the workflow's
// sheets and writes are recorded instead of shown.

#include "features/orders/controllers/order_detail_controller.h"
#include "features/orders/models/order_production_pipeline_run.h"
#include "features/orders/models/order_production_stage_entry.h"
#include "features/orders/pages/order_detail/order_detail_optional_services.h"
#include "features/orders/pages/order_detail/order_detail_page_services.h"
#include "support/order_revision_samples.h"
#include "support/record_access_fakes.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace quorvalin::test {

// Reads answer at once from the public fields and ignore the ids passed in. Workflow steps go
// through step(), and those with a result then give the declining one: false from approve and
// confirmDelete, nullopt from openEditCustomer. A test can thus see that the page asked for
// something, but no order is changed by it.
class OrderDetailFixtureServices final : public OrderDetailPageServices {
public:
    // Unset means that nobody is signed in.
    std::optional<AppUser> user;
    std::vector<AppUser> users;
    std::optional<Offer> linkedOffer;
    std::vector<OrderRevision> revisions;
    // In the order asked. Snack bars are listed here as well, with the prefix "snack:" before
    // their text.
    QStringList calls;
    // Closed: every workflow step waits here until the test opens it.
    std::shared_ptr<RecordAccessGate> gate = std::make_shared<RecordAccessGate>();

    std::optional<AppUser> currentUser() override { return user; }
    void refreshCurrentUserProfile() override {}
    QCoro::Task<std::vector<AppUser>> loadUsers() override
    {
        const std::vector<AppUser> answer = users;
        co_return answer;
    }
    QCoro::Task<std::optional<FinancialRecord>> getFinancialRecord(QString, int) override { co_return std::nullopt; }
    QCoro::Task<std::vector<OrderRevision>> getRevisions(QString) override
    {
        const std::vector<OrderRevision> answer = revisions;
        co_return answer;
    }
    // No stored order is offered, so the page keeps working with the one that install() returned.
    QCoro::Task<std::optional<Order>> getOrder(QString) override { co_return std::nullopt; }
    QCoro::Task<void> loadLinkedOffer(OrderDetailController *controller) override;
    QCoro::Task<bool> approve(QQuickItem *, OrderDetailController *, std::optional<Offer>) override
    {
        // The name is recorded as soon as approve is called; the false answer comes only once the
        // gate lets the step through.
        auto waiting = step(QStringLiteral("approve"));
        co_await waiting;
        co_return false;
    }
    // The steps without a result hand back step()'s own task, so the caller waits at the same
    // gate.
    QCoro::Task<void> reject(QQuickItem *, OrderDetailController *) override { return step(QStringLiteral("reject")); }
    QCoro::Task<void> cancel(QQuickItem *, OrderDetailController *) override { return step(QStringLiteral("cancel")); }
    QCoro::Task<void> reactivate(QQuickItem *, OrderDetailController *) override { return step(QStringLiteral("reactivate")); }
    QCoro::Task<void> setOnHold(QQuickItem *, OrderDetailController *) override { return step(QStringLiteral("setHold")); }
    QCoro::Task<void> clearOnHold(QQuickItem *, OrderDetailController *) override { return step(QStringLiteral("clearHold")); }
    QCoro::Task<void> completeNextStage(QQuickItem *, OrderDetailController *) override { return step(QStringLiteral("completeStage")); }
    QCoro::Task<void> revertLastStage(QQuickItem *, OrderDetailController *) override { return step(QStringLiteral("undoStage")); }
    QCoro::Task<bool> confirmDelete(QQuickItem *) override
    {
        auto waiting = step(QStringLiteral("confirmDelete"));
        co_await waiting;
        co_return false;
    }
    QCoro::Task<void> showRecordAccess(QQuickItem *, RecordAccessSheetConfig) override { return step(QStringLiteral("recordAccess")); }
    QCoro::Task<void> openOfferDetail(QQuickItem *, Offer) override { return step(QStringLiteral("offerDetail")); }
    QCoro::Task<std::optional<Offer>> openEditCustomer(QQuickItem *, Offer) override
    {
        auto waiting = step(QStringLiteral("editCustomer"));
        co_await waiting;
        co_return std::nullopt;
    }
    // The three tryOpen calls report that nothing was opened and leave no entry in calls.
    bool tryOpenSourceOfferInComposition(QQuickItem *, Offer, Order) override { return false; }
    QCoro::Task<bool> tryOpenWorkOrderInComposition(QQuickItem *, Order) override { co_return false; }
    QCoro::Task<bool> tryOpenAccountingInComposition(QQuickItem *, std::optional<FinancialRecord>, Order) override { co_return false; }
    void showSnackBar(QQuickItem *, QString text, AppSnackBarType) override { calls.append(QStringLiteral("snack:") + text); }
    void successHaptic() override {}

    QCoro::Task<void> step(QString name)
    {
        // Recorded before the wait, so a test with a closed gate can check the call while the step
        // is still pending.
        calls.append(name);
        // The local copy keeps the gate alive for as long as this step waits, even if the services
        // let go of theirs. After the wait no member is touched.
        std::shared_ptr<RecordAccessGate> held = gate;
        auto passing = held->pass();
        co_await passing;
    }
};

// Keeps one set of fixture services at a time. Each install() makes a new one, so recorded calls
// and revisions do not carry over from the scenario before.
class OrderDetailTestDriver : public QObject {
    Q_OBJECT

public:
    // scenario: { member: flags map or null (isRoot, isManager, approveOrders,
    // enterProductionStages, enterAssemblyAndDelivery, createQuotes; id "boss" unless given),
    // state: "pending" | "approved" | "onHold" | "cancelled" | "rejected", legacy: no module data,
    // stages: completed count of a five-stage pipeline (none without), revision: active revision
    // number, phone, screens: fake document and revision screens, revisions: the order's revisions
    // by their stored status texts, numbered from 1, hold: steps wait until release() }.
    // Installs the fixture and answers the order as the page takes it.
    Q_INVOKABLE QVariant install(const QVariantMap &scenario);
    Q_INVOKABLE void reset();
    Q_INVOKABLE void release();
    // Empty before the first install() and again after reset(), so read it before resetting.
    Q_INVOKABLE QStringList calls() const { return m_services ? m_services->calls : QStringList(); }

private:
    // Shared with the page's current services; the driver keeps its own reference to read the
    // calls and to open the gate.
    std::shared_ptr<OrderDetailFixtureServices> m_services;
};

inline QCoro::Task<void> OrderDetailFixtureServices::loadLinkedOffer(OrderDetailController *controller)
{
    // Without a linked offer the controller is left as it is, not cleared. The offer is handed
    // over directly, with no wait at the gate.
    if (linkedOffer)
        controller->replaceLinkedOffer(linkedOffer);
    co_return;
}

inline QVariant OrderDetailTestDriver::install(const QVariantMap &scenario)
{
    m_services = std::make_shared<OrderDetailFixtureServices>();
    // The gate is set before the services become current, so the page's first step already meets
    // the right state. Leaving out "hold" means open.
    if (!scenario.value(QStringLiteral("hold")).toBool())
        m_services->gate->open();
    else
        m_services->gate->close();
    const AppUser sales = AppUser(QStringLiteral("sales"), QStringLiteral("Selin Karaca"), QStringLiteral("sales@akyol-tank.com.tr"))
                              .copyWith({.createQuotes = true, .createOrders = true});
    const AppUser boss = AppUser(QStringLiteral("boss"), QStringLiteral("Hakan Akyol"), QStringLiteral("boss@akyol-tank.com.tr"))
                             .copyWith({.isManager = true});
    // These two keep their fixed permissions whatever the scenario's member flags say; the flags
    // apply only to the signed-in user built below.
    m_services->users = {sales, boss};
    const QVariant memberFlags = scenario.value(QStringLiteral("member"));
    // A missing member and an explicit null both leave nobody signed in. An empty map is
    // different: it signs in "boss" with the listed flags off.
    if (memberFlags.isValid() && !memberFlags.isNull()) {
        const QVariantMap flags = memberFlags.toMap();
        // A flag that is not in the map becomes an explicit false, so a member has no listed
        // permission the scenario did not name; even "boss" is a manager only with isManager set.
        const auto flag = [&flags](const char *key) { return std::optional<bool>(flags.value(QLatin1String(key)).toBool()); };
        const QString id = flags.value(QStringLiteral("id"), QStringLiteral("boss")).toString();
        // Any id other than "sales" takes the boss's name, so an id such as "guest" gives a
        // different user who looks the same on screen.
        m_services->user = AppUser(id, id == QStringLiteral("sales") ? sales.name() : boss.name(), id + QStringLiteral("@akyol-tank.com.tr"))
                               .copyWith({.isRoot = flag("isRoot"), .isManager = flag("isManager"), .createQuotes = flag("createQuotes"),
                                          .approveOrders = flag("approveOrders"), .enterProductionStages = flag("enterProductionStages"),
                                          .enterAssemblyAndDelivery = flag("enterAssemblyAndDelivery")});
    }
    Offer::Fields offerFields;
    // The same id as the order's sourceOfferId below, and the same creator as the order.
    offerFields.id = QStringLiteral("offer-1");
    offerFields.offerNumber = QStringLiteral("18C2F0A11B2");
    offerFields.createdByUserId = QStringLiteral("sales");
    m_services->linkedOffer = Offer(offerFields);

    const QString state = scenario.value(QStringLiteral("state"), QStringLiteral("approved")).toString();
    Order::Fields fields;
    fields.id = QStringLiteral("order-1");
    fields.sourceOfferId = QStringLiteral("offer-1");
    fields.sourceOfferNumber = QStringLiteral("18C2F0A11B2-1");
    fields.customerTitle = QStringLiteral("Akyol Yapı Mühendislik İnşaat Taahhüt Sanayi ve Ticaret A.Ş.");
    fields.city = QStringLiteral("Konya / Selçuklu");
    fields.contactName = QStringLiteral("Mehmet Yılmaz");
    fields.contactPhone = scenario.value(QStringLiteral("phone"), QStringLiteral("+905321234567")).toString();
    // An order has either module counts or the three plain lengths, and hasModuleConfiguration
    // tells which. The volume below is a fixed number for both and is not computed from them.
    const bool legacy = scenario.value(QStringLiteral("legacy")).toBool();
    fields.hasModuleConfiguration = !legacy;
    if (legacy) {
        fields.legacyLengthM = 4.5;
        fields.legacyWidthM = 3;
        fields.legacyHeightM = 2.5;
    } else {
        fields.aFull = 4;
        fields.aHalf = 1;
        fields.bFull = 3;
        fields.hFull = 2;
        fields.hHalf = 1;
    }
    fields.volume = 33.05;
    fields.material = QStringLiteral("Galvaniz");
    fields.isOfficial = true;
    fields.specialNotes = QStringLiteral("Delivery by crane; site access from the north gate.");
    fields.priority = OrderPriority::urgent;
    fields.createdAt = LocalDateTime(2026, 11, 4, 10, 12);
    // Creator and sole entry of the visible ids, so signing in as "sales" shows the order to its
    // creator and signing in as "boss" to its approver.
    fields.createdByUserId = QStringLiteral("sales");
    fields.visibleToUserIds = {QStringLiteral("sales")};
    // Cancelled and rejected share one status and are told apart by the fields set further down.
    // "onHold" has no status of its own, and it ends up approved, as does any text not listed.
    fields.status = state == QStringLiteral("pending") ? OrderStatus::pendingApproval
                    : (state == QStringLiteral("cancelled") || state == QStringLiteral("rejected")) ? OrderStatus::cancelled
                                                                                                   : OrderStatus::approved;
    // Approved, held and cancelled orders have passed approval and so carry a work order number
    // and an approver. Pending and rejected ones never did, and those fields keep their defaults.
    if (state != QStringLiteral("pending") && state != QStringLiteral("rejected")) {
        fields.workOrderNumber = 3042;
        fields.approvedByUserId = QStringLiteral("boss");
        fields.approvedAt = LocalDateTime(2026, 11, 5, 8, 30);
    }
    // A hold lies on top of the approved status: the flag, reason, note, user and time are added
    // and the status stays.
    if (state == QStringLiteral("onHold")) {
        fields.isOnHold = true;
        fields.holdReason = OrderHoldReason::paymentNotMade;
        fields.holdNotes = QStringLiteral("Second instalment is late.");
        fields.holdSetByUserId = QStringLiteral("boss");
        fields.holdSetAt = LocalDateTime(2026, 11, 9, 15, 0);
    }
    if (state == QStringLiteral("cancelled") || state == QStringLiteral("rejected")) {
        fields.cancelledByUserId = QStringLiteral("boss");
        fields.cancelledAt = LocalDateTime(2026, 11, 10, 11, 20);
        // This is what separates the two: a rejected order was still pending when it ended, a
        // cancelled one had been approved. Only the rejected one gets a reason.
        fields.statusBeforeCancel = state == QStringLiteral("rejected") ? QStringLiteral("pendingApproval") : QStringLiteral("approved");
        if (state == QStringLiteral("rejected"))
            fields.cancellationReason = QStringLiteral("Customer chose a smaller tank.");
    }
    // Zero when the scenario names no revision.
    fields.activeRevisionNumber = scenario.value(QStringLiteral("revision")).toInt();
    const QStringList revisionStatuses = scenario.value(QStringLiteral("revisions")).toStringList();
    // The position in the list decides the number: the second text becomes "revision-2" with
    // number 2, tied to this order's id.
    for (int index = 0; index < revisionStatuses.size(); ++index) {
        const int number = index + 1;
        const OrderRevisionStatus status = OrderRevisionStatusStorage::fromStorageValue(revisionStatuses.at(index));
        // The callback adjusts the sample's fields. A revision still at pendingOffer has no offer
        // number; one further on gets its own, such as "18C2F0A11B2-R2" for number 2.
        m_services->revisions.push_back(sampleRevision(QStringLiteral("revision-%1").arg(number), fields.id, number, status,
                                                       [number, status](OrderRevision::Fields &revision) {
                                                           if (status != OrderRevisionStatus::pendingOffer)
                                                               revision.revisionOfferNumber = QStringLiteral("18C2F0A11B2-R%1").arg(number);
                                                       }));
    }
    const QVariant stages = scenario.value(QStringLiteral("stages"));
    // Leaving "stages" out gives no pipeline at all, while 0 gives the full pipeline with nothing
    // completed.
    if (stages.isValid()) {
        const QStringList pipeline{QStringLiteral("Cutting"), QStringLiteral("Welding"), QStringLiteral("Galvanising"),
                                   QStringLiteral("Shipping"), QStringLiteral("Assembly")};
        std::vector<OrderProductionStageEntry> done;
        // Capped at the pipeline's five stages, so 7 completes five. With 2, Cutting and Welding
        // are done, one day apart and in pipeline order.
        for (int index = 0; index < stages.toInt() && index < pipeline.size(); ++index)
            done.push_back(OrderProductionStageEntry({pipeline.at(index), LocalDateTime(2026, 11, 12 + index, 9, 15), QStringLiteral("boss"),
                                                      QStringLiteral("Hakan Akyol"), std::nullopt}));
        fields.productionStageSnapshot = pipeline;
        // The order's own stage fields and its single run are filled from the same pipeline,
        // entries and revision number, so the two agree. Revision 2 with three stages gives a run
        // for revision 2 holding those three entries.
        fields.completedProductionStages = done;
        fields.activeProductionRevisionNumber = fields.activeRevisionNumber;
        fields.productionRuns = {OrderProductionPipelineRun({fields.activeRevisionNumber, pipeline, done, LocalDateTime(2026, 11, 5, 8, 30)})};
    }
    // Without "screens" nothing is installed here, and nothing is removed either: screens from an
    // earlier scenario stay until reset(). Call it before a scenario that needs them absent.
    if (scenario.value(QStringLiteral("screens")).toBool()) {
        auto screens = std::make_shared<OrderDetailOptionalServices>();
        // The installed screens may outlive the fixture, so they hold it weakly. Once the services
        // are gone, record() does nothing and the screen functions still answer.
        std::weak_ptr<OrderDetailFixtureServices> services = m_services;
        const auto record = [services](const QString &name) {
            if (auto held = services.lock())
                held->calls.append(name);
        };
        // Notes the request and answers an empty value. Like the other screen functions it has no
        // wait inside and does not use the gate, so "hold" has no effect on it.
        screens->exportWorkshopPdf = [record](Order) -> QCoro::Task<QVariant> {
            record(QStringLiteral("exportPdf"));
            co_return QVariant();
        };
        // The functions that open a finished document complete silently; the test sees only the
        // export or load before them.
        screens->openPdfExport = [](QQuickItem *, QVariant) -> QCoro::Task<void> { co_return; };
        screens->loadWorkshopSheet = [record](Order) -> QCoro::Task<QVariant> {
            record(QStringLiteral("loadSheet"));
            co_return QVariant();
        };
        screens->openWorkOrderPage = [](QQuickItem *, Order, QVariant) -> QCoro::Task<void> { co_return; };
        screens->openAccountingPage = [](QQuickItem *, Order, FinancialRecord) -> QCoro::Task<void> { co_return; };
        screens->launchRevisionRequest = [record](QQuickItem *, Order) -> QCoro::Task<void> {
            record(QStringLiteral("requestRevision"));
            co_return;
        };
        // The callback for a replaced order is accepted but not called, so opening a revision
        // leaves the page's order unchanged.
        screens->openPendingRevision = [record](QQuickItem *, OrderDetailController *, OrderDetailOptionalServices::OrderReplaced,
                                                OrderRevision) -> QCoro::Task<void> {
            record(QStringLiteral("openPendingRevision"));
            co_return;
        };
        screens->openRevisionFromHistory = [record](QQuickItem *, OrderDetailController *, std::optional<Offer>,
                                                    OrderDetailOptionalServices::OrderReplaced, Order, OrderRevision) -> QCoro::Task<void> {
            record(QStringLiteral("openRevisionFromHistory"));
            co_return;
        };
        OrderDetailOptionalServices::install(screens);
    }
    // Done last, when user, offer and revisions are in place, so the page cannot read a
    // half-filled fixture.
    OrderDetailPageServices::setCurrent(m_services);
    return QVariant::fromValue(Order(fields));
}

inline void OrderDetailTestDriver::reset()
{
    // Waiting steps are let through first. Once m_services is dropped the driver can no longer
    // reach their gate, and they would stay suspended.
    if (m_services)
        m_services->gate->open();
    OrderDetailPageServices::setCurrent(nullptr);
    // Clears the optional screens too, whether or not this scenario installed them, so the next
    // one starts without any.
    OrderDetailOptionalServices::install(nullptr);
    m_services.reset();
}

inline void OrderDetailTestDriver::release()
{
    // The gate is not closed again afterwards, so later steps also pass until another install()
    // with "hold". Without an installed fixture this does nothing.
    if (m_services)
        m_services->gate->open();
}

} // namespace quorvalin::test
