/*
 * Builds an AssemblyPlanController whose dependencies are lambdas over the fixture's own fields,
 * so a test steers it by changing those fields and checks it by reading them back. SetUp fixes the
 * clock and then makes the controller; a test usually calls startWatching next, changes the stores
 * or the time, and lets settle or advance run the queued work before it reads dayIds or the
 * recorded calls.
 */
#pragma once

#include "core/utils/detached_task.h"
#include "features/assembly_plan/controllers/assembly_plan_controller.h"
#include "features/auth/models/app_user.h"
#include "features/orders/models/order.h"
#include "platform/cloud/cloud_exception.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "support/assembly_plan_store_fakes.h"
#include "support/virtual_time_test.h"

#include <QCoreApplication>
#include <QDateTime>

#include <QString>
#include <QStringList>

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quorvalin::test {

// A controller on the fake stores, at 2025-03-05 09:00 UTC (noon of that business day), for a
// manager of company c1.
class AssemblyPlanControllerFixture : public VirtualTimeTest {
protected:
    void SetUp() override
    {
        VirtualTimeTest::SetUp();
        // Set before the controller exists, so that it never sees another date.
        clock->setNow(QDateTime(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC));
        controller = makeController();
    }
    void TearDown() override
    {
        // The controller goes first, while the base fixture's set-up and the stores it points to
        // still stand.
        controller.reset();
        VirtualTimeTest::TearDown();
    }

    std::unique_ptr<AssemblyPlanController> makeController()
    {
        // The lambdas capture this and read the fields at each call, so a changed user or
        // companyId shows at the next call; the fixture must outlive the controller.
        AssemblyPlanController::Dependencies d;
        d.orderRepository = [this] { return &orders; };
        d.reservationRepository = [this] { return &reservations; };
        d.currentUser = [this] { return user; };
        d.companyId = [this] { return companyId; };
        // User "u1" gives "owner-u1"; without a user there is no owner.
        d.ownerId = [](const std::optional<AppUser> &u) { return u ? std::optional<QString>(QStringLiteral("owner-") + u->id()) : std::nullopt; };
        // Counts up before use, so the first id is "new-id-1".
        d.newId = [this] { return QStringLiteral("new-id-%1").arg(++idsMade); };
        d.openDetail = [this](QQuickItem *, Order order, std::function<void(const Order &)> onUpdated) -> QCoro::Task<void> {
            opened.push_back(order);
            // Kept so that a test can report an edited order back as the detail would; a later
            // opening replaces it.
            onDetailUpdated = std::move(onUpdated);
            co_return;
        };
        d.clearPlannedAssemblyDate = [this](Order order) -> QCoro::Task<std::optional<Order>> {
            cleared.push_back(order.id());
            const std::optional<Order> answer = clearAnswer;
            co_return answer;
        };
        return std::make_unique<AssemblyPlanController>(std::move(d));
    }

    static void settle()
    {
        // Handling one event may queue another, so several passes are made; the fixed count keeps
        // self-renewing events from hanging the test.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
    void advance(int ms)
    {
        clock->advance(std::chrono::milliseconds(ms));
        settle();
    }
    // Starts the watches and lets their first lists arrive.
    void startWatching()
    {
        DetachedTask::start(controller->startWatching());
        settle();
    }
    // The ids of a shown day's entries, in display order.
    QStringList dayIds(const QString &dateKey) const
    {
        // Stays empty when the day isn't shown.
        QStringList ids;
        for (const AssemblyPlanDayGroup &group : controller->dayGroups()) {
            if (group.dateKey == dateKey) {
                for (const AssemblyPlanItem &item : group.items)
                    ids.append(item.id());
            }
        }
        return ids;
    }

    PlanOrderStore orders;
    PlanReservationStore reservations;
    std::optional<AppUser> user = planUser(QStringLiteral("u1"), {.isManager = true, .viewAllRecords = true});
    std::optional<QString> companyId = QStringLiteral("c1");
    int idsMade = 0;
    std::vector<Order> opened;
    std::function<void(const Order &)> onDetailUpdated;
    std::vector<QString> cleared;
    // Empty unless a test sets it.
    std::optional<Order> clearAnswer;
    std::unique_ptr<AssemblyPlanController> controller;
};

} // namespace quorvalin::test
