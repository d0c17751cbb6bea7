/*
 * Drives a real OrdersListController from QML over fake repositories and preferences held in
 * memory. The constructor swaps in a controller whose dependencies point into this driver, so the
 * driver must outlive its use. install() sets the controller back, loads the fakes and starts the
 * watch; deliver() then sends further lists through that watch. Both turn QML maps into orders
 * through orderOf(). Opening a detail only notes the order's id, so a test can check the request
 * without a page.
 */
#pragma once

#include "core/utils/detached_task.h"
#include "features/orders/controllers/orders_list_controller.h"
#include "features/orders/services/orders_list_preferences_service.h"
#include "platform/clock/clock.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/orders_list_fakes.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace quorvalin::test {

// The orders list over fake stores, for Qt Quick tests and the gallery:
// QuorvalinTest.OrdersListTestDriver / QuorvalinPreview.OrdersListPreviewFixtures. The list
// controller is made once (QML keeps the singleton it first got) and set back by install().
// Orders are maps { id, customer, offerNumber, daysAgo, hour, volume, stainless, official,
// status ("pendingApproval", "approved", "cancelled"), onHold, stages, done, workOrder,
// revision, priority, assemblyInDays, creator, pendingRevision, revised }.
class OrdersListTestDriver : public QObject {
    Q_OBJECT

public:
    OrdersListTestDriver()
    {
        // The lambdas capture this driver and hand out addresses of its members, so nothing may
        // call the controller's dependencies once the driver is gone.
        OrdersListController::Dependencies dependencies;
        dependencies.orderRepository = [this] { return &m_orders; };
        dependencies.orderRevisionRepository = [this] { return &m_revisions; };
        dependencies.userRepository = [this] { return &m_users; };
        // Evaluated at each call, so install() can switch between signed in and signed out without
        // making a new controller.
        dependencies.currentUser = [this] { return m_signedIn ? std::optional<AppUser>(m_member) : std::nullopt; };
        dependencies.companyId = [] { return std::optional<QString>(QStringLiteral("company")); };
        dependencies.preferences = &m_preferences;
        dependencies.publishActiveOrderOfferIds = [](QSet<QString>) {};
        dependencies.openDetail = [this](QQuickItem *, Order order, std::function<void(const Order &)>) { return recordDetail(order); };
        OrdersListController::replaceInstanceForTests(std::make_unique<OrdersListController>(std::move(dependencies)));
        // The ids match the creators that sampleOrders() names, so each sample order has a known
        // user behind it.
        m_users.users = {AppUser(QStringLiteral("u1"), QStringLiteral("Ayşe Kaya"), QStringLiteral("ayse@firma.test")),
                         AppUser(QStringLiteral("u2"), QStringLiteral("Işıl Demir"), QStringLiteral("isil@firma.test"))};
    }

    // The list as a fresh start shows it: these orders delivered by the watch (held back with
    // deliver false: the skeleton), a user signed in or nobody.
    Q_INVOKABLE void install(const QVariantList &orders, bool signedIn, bool deliver)
    {
        OrdersListController &list = OrdersListController::instance();
        // Started without waiting for it to finish, as is startWatching() below: install() is a
        // plain call from QML and cannot await.
        DetachedTask::start(list.reset());
        // The loop has no body because the call does the work: it repeats until
        // popCompositionPane() returns false, so that no pane from the previous test stays open.
        while (list.popCompositionPane()) {
        }
        list.clearSearchQuery();
        list.setStatusFilterSelection(OrderListStatusFilterSelection::all());
        // Set before the watch starts, since the controller's currentUser reads this flag.
        m_signedIn = signedIn;
        m_openedDetails.clear();
        m_orders.orders.clear();
        // Both badge sets are emptied so that marks from the previous install do not carry over to
        // orders with the same ids.
        m_revisions.sets = {};
        for (const QVariant &entry : orders) {
            const QVariantMap map = entry.toMap();
            m_orders.orders.push_back(orderOf(map));
            const QString id = map.value(QStringLiteral("id")).toString();
            // The two revision marks are not part of the order. They go into the revision fake's
            // sets by order id, and one order may be in both.
            if (map.value(QStringLiteral("pendingRevision")).toBool())
                m_revisions.sets.pendingOrderIds.insert(id);
            if (map.value(QStringLiteral("revised")).toBool())
                m_revisions.sets.revisedOrderIds.insert(id);
        }
        // Has to come before startWatching(), because the fake reads this flag at the moment the
        // watch starts.
        m_orders.deliverOnStart = deliver;
        DetachedTask::start(list.startWatching());
        // The watch delivers on a later event-loop turn at the earliest, so the rows are rebuilt
        // here to match the state set above.
        list.rebuildRows();
    }

    // Ten orders of the last days, with every mark a card shows somewhere.
    Q_INVOKABLE QVariantList sampleOrders() const
    {
        const QStringList customers{QStringLiteral("Akar Su Depoları A.Ş."), QStringLiteral("Işık Yapı Mühendislik"),
                                    QStringLiteral("Deniz Kent Belediyesi Su İşleri Müdürlüğü ve Altyapı Koordinasyon Birimi"),
                                    QStringLiteral("Kuzey Tarım"), QStringLiteral("Özgür İnşaat")};
        const QStringList statuses{QStringLiteral("pendingApproval"), QStringLiteral("approved"), QStringLiteral("approved"),
                                   QStringLiteral("approved"), QStringLiteral("cancelled")};
        QVariantList list;
        // The five statuses go round twice: orders 0 and 5 are pending, 4 and 9 cancelled, the
        // other six approved. Days and hours fall together, from today at 17:00 for order 0 to
        // three days ago at 17:00 for order 9, so the list runs from newest to oldest. Approved
        // orders have three stages with i % 4 of them done: order 8 has none, order 1 one, order 3
        // all three. For the others, work order 0 and assembly day -1 mean there is none.
        for (int i = 0; i < 10; ++i) {
            const QString status = statuses.at(i % statuses.size());
            const bool approved = status == QStringLiteral("approved");
            list.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("order-%1").arg(i)},
                                    {QStringLiteral("customer"), customers.at(i % customers.size())},
                                    {QStringLiteral("offerNumber"), QStringLiteral("19B%1F4A2C0").arg(9 - i)},
                                    {QStringLiteral("daysAgo"), i / 3},
                                    {QStringLiteral("hour"), 17 - i % 3},
                                    {QStringLiteral("volume"), 12.5 + i * 7},
                                    {QStringLiteral("stainless"), i % 3 == 1},
                                    {QStringLiteral("official"), i % 4 == 2},
                                    {QStringLiteral("status"), status},
                                    {QStringLiteral("onHold"), i == 6},
                                    {QStringLiteral("stages"), approved ? 3 : 0},
                                    {QStringLiteral("done"), approved ? (i % 4) : 0},
                                    {QStringLiteral("workOrder"), approved ? 3000 + i : 0},
                                    {QStringLiteral("revision"), i == 2 ? 1 : 0},
                                    {QStringLiteral("priority"), i == 1 ? QStringLiteral("urgent") : (i == 3 ? QStringLiteral("high") : QStringLiteral("normal"))},
                                    {QStringLiteral("assemblyInDays"), approved ? 3 + i : -1},
                                    {QStringLiteral("creator"), i % 2 == 0 ? QStringLiteral("u1") : QStringLiteral("u2")},
                                    {QStringLiteral("pendingRevision"), i == 0},
                                    {QStringLiteral("revised"), i == 5}});
        }
        return list;
    }

    // A watch delivery of these orders.
    Q_INVOKABLE void deliver(const QVariantList &orders)
    {
        std::vector<Order> list;
        for (const QVariant &entry : orders)
            list.push_back(orderOf(entry.toMap()));
        // Kept in the fake as well as sent, so a later read or a new watch gives the same list.
        // The badge sets stay as install() left them, so the revision marks in these maps have no
        // effect here.
        m_orders.orders = list;
        m_orders.deliver(list);
    }
    // Counts over the driver's whole life, because install() does not set it back; compare two
    // readings rather than expecting a fixed number.
    Q_INVOKABLE int watches() const { return m_orders.watchesStarted; }
    Q_INVOKABLE QString storedFilter() const
    {
        // Empty when no filter has been stored.
        return m_store.getString(OrdersListPreferencesService::kStatusFilterKey).value_or(QString());
    }
    // Ids in the order they were opened, since the last install().
    Q_INVOKABLE QStringList openedDetails() const { return m_openedDetails; }
    // An OrdersDesktopExtendedPane beside the selected order; the source offer pane shows an offer
    // of the order's number.
    Q_INVOKABLE void pushLinkedPane(int pane, bool isDesktop)
    {
        OrdersListController &list = OrdersListController::instance();
        // The number comes from QML unchecked by the cast, so it must be a value of the
        // enumeration.
        const auto kind = OrdersDesktopExtendedPane(pane);
        // The pane's content is set before the pane is pushed, so it is there when the pane
        // appears. Other kinds are pushed without linked data. The offer number is the one
        // sampleOrders() gives to order-0.
        if (kind == OrdersDesktopExtendedPane::sourceOffer) {
            Offer::Fields fields;
            fields.id = QStringLiteral("offer-source");
            fields.offerNumber = QStringLiteral("19B9F4A2C0");
            fields.customerTitle = QStringLiteral("Akar Su Depoları A.Ş.");
            list.setLinkedSourceOffer(Offer(std::move(fields)));
        } else if (kind == OrdersDesktopExtendedPane::workOrder) {
            list.setLinkedWorkOrderSheet(QStringLiteral("sheet"));
        }
        list.pushCompositionLinkedPane(kind, isDesktop);
    }

private:
    // Missing keys fall back to defaults, so a map with just an id makes a pending order with the
    // id as its offer number, created today at 10:00 with a volume of 20.
    static Order orderOf(const QVariantMap &map)
    {
        Order::Fields fields;
        fields.id = map.value(QStringLiteral("id")).toString();
        fields.sourceOfferId = QStringLiteral("offer-") + fields.id;
        fields.sourceOfferNumber = map.value(QStringLiteral("offerNumber"), fields.id).toString();
        fields.customerTitle = map.value(QStringLiteral("customer"), QStringLiteral("Akar Su")).toString();
        fields.city = QStringLiteral("Ankara");
        fields.contactPhone = QStringLiteral("+90 532 111 22 33");
        // Read once, so the creation date and the assembly date are counted from the same day.
        const QDateTime now = Clock::instance().nowUtc().toLocalTime();
        fields.createdAt = LocalDateTime::fromQDateTime(QDateTime(now.date().addDays(-map.value(QStringLiteral("daysAgo")).toInt()),
                                                                  QTime(map.value(QStringLiteral("hour"), 10).toInt(), 0)));
        fields.volume = map.value(QStringLiteral("volume"), 20.0).toDouble();
        // A tank of about that volume: 3 × 2 modules, the height growing with the volume.
        fields.aFull = 3;
        fields.bFull = 2;
        // A volume of 20 gives 20 / 7 ≈ 2.86, rounded to 3, and a volume of 3 would round to 0 but
        // is raised to 1. The template argument is spelled out because llround returns long long,
        // which is not the same type as int64_t on every platform.
        fields.hFull = std::max<std::int64_t>(1, std::llround(fields.volume / 7.0));
        // An odd height also gets a half module, so 3 becomes 3 full and 1 half while 2 stays
        // without one.
        fields.hHalf = fields.hFull % 2;
        fields.isStainless = map.value(QStringLiteral("stainless")).toBool();
        fields.material = fields.isStainless ? QStringLiteral("Paslanmaz") : QStringLiteral("Galvaniz");
        fields.isOfficial = map.value(QStringLiteral("official")).toBool();
        fields.status = OrderStatusStorage::fromStorageValue(map.value(QStringLiteral("status"), QStringLiteral("pendingApproval")).toString());
        fields.isOnHold = map.value(QStringLiteral("onHold")).toBool();
        const QStringList stageNames{QStringLiteral("Kesim"), QStringLiteral("Kaynak"), QStringLiteral("Montaj")};
        // Capped at the three names there are, since at() must not go past the end of the list.
        const int stages = std::min<int>(map.value(QStringLiteral("stages")).toInt(), int(stageNames.size()));
        for (int i = 0; i < stages; ++i)
            fields.productionStageSnapshot.append(stageNames.at(i));
        // No more stages can be done than the order has: 2 stages with 5 done gives 2 entries.
        // They share the creation time as their time of entry.
        for (int i = 0; i < std::min(stages, map.value(QStringLiteral("done")).toInt()); ++i) {
            OrderProductionStageEntry::Fields entry;
            entry.stageLabel = stageNames.at(i);
            entry.enteredAt = fields.createdAt;
            fields.completedProductionStages.push_back(OrderProductionStageEntry(std::move(entry)));
        }
        // Zero, a negative number or a missing key leaves the order without a work order number.
        if (const int number = map.value(QStringLiteral("workOrder")).toInt(); number > 0)
            fields.workOrderNumber = number;
        fields.activeRevisionNumber = map.value(QStringLiteral("revision")).toInt();
        fields.priority = OrderPriorityStorage::fromStorageValue(map.value(QStringLiteral("priority"), QStringLiteral("normal")).toString());
        // Day 0 is today, and a missing or negative value leaves the date unset. The moment is
        // midnight at UTC+3 written in UTC: for 10 June it is 9 June 21:00.
        if (const int days = map.value(QStringLiteral("assemblyInDays"), -1).toInt(); days >= 0)
            fields.plannedAssemblyDate = LocalDateTime::fromQDateTime(QDateTime(now.date().addDays(days), QTime(0, 0), Qt::UTC).addSecs(-3 * 3600))
                                             .toUtc();
        // An order without a creator keeps the field's default instead of getting an empty id.
        const QString creator = map.value(QStringLiteral("creator")).toString();
        if (!creator.isEmpty())
            fields.createdByUserId = creator;
        return Order(std::move(fields));
    }

    // A coroutine that awaits nothing, because the controller expects a task from openDetail.
    QCoro::Task<void> recordDetail(Order order)
    {
        m_openedDetails.append(order.id());
        co_return;
    }

    OrdersListFakeOrders m_orders;
    OrdersListFakeRevisions m_revisions;
    OrdersListFakeUsers m_users;
    // Must stay declared above m_preferences, which takes its address; members are made in the
    // order of declaration and destroyed in reverse.
    PreferenceStore m_store{std::make_shared<MemoryPreferenceBackend>()};
    OrdersListPreferencesService m_preferences{&m_store};
    // The same user as "u1" in the user fake, so the signed-in member is the creator of every
    // second sample order.
    AppUser m_member = AppUser(QStringLiteral("u1"), QStringLiteral("Ayşe Kaya"), QStringLiteral("ayse@firma.test"));
    bool m_signedIn = true;
    QStringList m_openedDetails;
};

} // namespace quorvalin::test
