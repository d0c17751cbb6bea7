/*
 * Puts a plan page state into a known month or week without any store. The clock and the signed-in
 * user are process-wide, so setNow and signIn act on whatever else reads them, and setNow has to
 * run before present when the shown period should follow the clock. Then present resolves the
 * period, makes one group for each of its days, lets fillDay add entries by day number, and hands
 * the whole input to the page state in one call. The orders behind the entries and behind the
 * lookup by id come from the same fixture list.
 */
#pragma once

#include "features/assembly_plan/controllers/assembly_plan_controller.h"
#include "features/assembly_plan/models/assembly_plan_day_group.h"
#include "features/assembly_plan/models/assembly_reservation.h"
#include "features/assembly_plan/pages/assembly_plan_page_state.h"
#include "features/assembly_plan/utils/assembly_plan_date_codec.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/reporting/models/reporting_period_resolver.h"
#include "platform/clock/clock.h"
#include "platform/clock/virtual_clock.h"
#include "support/order_record_samples.h"

#include <QDateTime>
#include <QObject>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace quorvalin::test {

// QuorvalinTest.AssemblyPlanPageTestDriver (and QuorvalinPreview.AssemblyPlanPagePreview): fixes
// the clock, signs a planner or a reader in, and fills a plan page state with a fixture month or
// week. The fixture lies around Tuesday 31 March 2026 (the clock's day).
class AssemblyPlanPageTestDriver : public QObject {
    Q_OBJECT

public:
    // "2026-03-31T09:00:00Z".
    Q_INVOKABLE void setNow(const QString &isoUtc)
    {
        // The virtual clock is installed on the first call only; later calls move that same clock,
        // so code already holding it sees the new time.
        if (!m_clock) {
            m_clock = std::make_shared<VirtualClock>();
            Clock::setInstance(m_clock);
        }
        m_clock->setNow(QDateTime::fromString(isoUtc, Qt::ISODate));
    }

    // A manager may write the plan; a member who only creates orders may not.
    Q_INVOKABLE void signIn(bool canWrite)
    {
        // Both users may create orders; canWrite changes only the manager flag.
        const AppUser member = AppUser(QStringLiteral("planner"), QStringLiteral("Planner"), QStringLiteral("planner@firma.test"))
                                   .copyWith({.isManager = canWrite, .createOrders = true});
        AuthController::instance().bindableCurrentUser().setValue(std::make_shared<const AppUser>(member));
    }

    // options: type "month" | "week"; month "2026-04" style key of a month to show (default the
    // clock's); selected date key; variant "full" (entries), "empty" (no groups), "loading"
    // (no groups, loading), "quiet" (groups without entries).
    Q_INVOKABLE void present(QObject *stateObject, const QVariantMap &options)
    {
        // An object of another type, or null, leaves everything as it was.
        auto *state = qobject_cast<AssemblyPlanPageState *>(stateObject);
        if (!state)
            return;
        const bool week = options.value(QStringLiteral("type")).toString() == QLatin1String("week");
        const QString variant = options.value(QStringLiteral("variant"), QStringLiteral("full")).toString();
        // The "day" option, a full date key, takes the place of the clock's time. With
        // "2026-04-15" and type "month" the period is the one that holds 15 April, and that day is
        // also the selected one unless "selected" names another. A type other than "week" shows a
        // month.
        LocalDateTime at = LocalDateTime::fromMicrosecondsSinceEpoch(Clock::instance().nowMicrosecondsSinceEpoch(), true);
        const QString shownDay = options.value(QStringLiteral("day")).toString();
        if (!shownDay.isEmpty())
            at = AssemblyPlanDateCodec::storageUtcFromDateKey(shownDay);
        AssemblyPlanPageInputs inputs;
        inputs.periodType = week ? ReportingPeriodType::Week : ReportingPeriodType::Month;
        inputs.period = ReportingPeriodResolver::resolve(at, inputs.periodType);
        inputs.selectedDateKey = options.value(QStringLiteral("selected"), AssemblyPlanDateCodec::dateKeyFromUtc(at)).toString();
        inputs.isLoading = variant == QLatin1String("loading");
        // Must come before the loop below, because fillDay reads m_orders by index.
        m_orders = fixtureOrders();
        const std::vector<Order> orders = m_orders;
        // The lookup holds its own copy of the orders, so it still answers after a later present
        // refills m_orders or after the driver is gone. An absent or unknown id gives no order.
        inputs.orderById = [orders](const std::optional<QString> &id) -> std::optional<Order> {
            for (const Order &order : orders)
                if (id && order.id() == *id)
                    return order;
            return std::nullopt;
        };
        if (variant != QLatin1String("empty") && variant != QLatin1String("loading")) {
            const QString first = AssemblyPlanDateCodec::dateKeyFromUtc(inputs.period.start());
            const QString end = AssemblyPlanDateCodec::dateKeyFromUtc(inputs.period.end());
            // The end key itself is left out: with an end of 2026-05-01 the last group is
            // 2026-04-30. Comparing the keys as text works because year, month and day stand in
            // that order with leading zeros.
            for (QString key = first; key < end; key = AssemblyPlanDateCodec::addDaysToDateKey(key, 1)) {
                AssemblyPlanDayGroup group;
                group.dateKey = key;
                // A variant that is none of the four names ends up like "quiet": groups for all
                // days, with no entries.
                if (variant == QLatin1String("full"))
                    fillDay(group);
                inputs.groups.push_back(group);
            }
        }
        state->present(inputs);
    }

    // The plan's saving flag, as a running save sets it.
    Q_INVOKABLE void setSaving(bool saving) { AssemblyPlanController::instance().bindableIsSaving().setValue(saving); }

private:
    static Order order(const QString &id, std::optional<std::int64_t> number, const QString &customer, const QString &city,
                       double volume, bool stainless, bool onHold, bool delivered, int revision = 0)
    {
        Order::Fields f = newOrderFields();
        f.id = id;
        f.workOrderNumber = number;
        f.customerTitle = customer;
        f.city = city;
        f.volume = volume;
        f.isStainless = stainless;
        f.isOnHold = onHold;
        f.status = OrderStatus::approved;
        f.activeRevisionNumber = revision;
        // The completed entries below use these same two labels, so a delivered order has an entry
        // for each stage of its snapshot. Change the labels in both places together.
        f.productionStageSnapshot = {QStringLiteral("Sac Kesim"), QStringLiteral("Montaj")};
        if (delivered)
            f.completedProductionStages = {
                stageEntry(QStringLiteral("Sac Kesim"), LocalDateTime(2026, 3, 20, 9, 0), QStringLiteral("u"), QStringLiteral("U")),
                stageEntry(QStringLiteral("Montaj"), LocalDateTime(2026, 3, 21, 9, 0), QStringLiteral("u"), QStringLiteral("U"))};
        return Order(std::move(f));
    }

    static std::vector<Order> fixtureOrders()
    {
        // The position matters: fillDay takes these by index 0 to 3, and its delivered placeholder
        // names "o-4". The first city keeps its outer spaces, so the page gets untrimmed text; the
        // third order has no work order number.
        return {
            order(QStringLiteral("o-1"), 1042, QStringLiteral("ABC Ltd."), QStringLiteral("  Konak, İzmir "), 12.5, false, false, false, 2),
            order(QStringLiteral("o-2"), 1043, QStringLiteral("Ege Su Yapı A.Ş. Bornova Şantiyesi"), QStringLiteral("Bornova"), 48, true,
                  true, true),
            order(QStringLiteral("o-3"), std::nullopt, QStringLiteral("Marmara Tarım Kooperatifi"), QStringLiteral("Bursa"), 6.25, false,
                  false, false),
            order(QStringLiteral("o-4"), 1051, QStringLiteral("Anadolu Gıda"), QStringLiteral("Konya"), 20, false, false, true),
        };
    }

    static AssemblyReservation reservation(const QString &id, const QString &day, AssemblyReservationType type,
                                           std::optional<QString> note, std::optional<QString> customer = std::nullopt,
                                           std::optional<QString> tank = std::nullopt, bool delivered = false,
                                           QStringList days = {}, std::optional<QString> orderId = std::nullopt)
    {
        AssemblyReservation::Fields f;
        f.id = id;
        f.reservationDate = day;
        // Stays empty for a reservation of a single day; only the two-day placeholder in fillDay
        // passes keys.
        f.reservationDateKeys = days;
        f.type = type;
        f.note = std::move(note);
        f.customerName = std::move(customer);
        f.tankInfoText = std::move(tank);
        f.isDelivered = delivered;
        f.orderId = std::move(orderId);
        return AssemblyReservation(std::move(f));
    }

    // Entries by day of the month: a few busy days, a closed one, a delivered one.
    void fillDay(AssemblyPlanDayGroup &group) const
    {
        // The last two characters of the key are the day of the month, so "2026-03-31" gives 31.
        const int day = group.dateKey.right(2).toInt();
        const auto add = [&group](AssemblyPlanItem item) { group.items.push_back(std::move(item)); };
        // The remainder repeats the pattern every nine days. The 31st gives 4, a day block with a
        // note and an order beside it; the 30th gives 3 and stays without entries. Days 9, 18 and
        // 27 give 0, and days 6, 15 and 24 give 6, a block with no note and nothing else. The
        // count starts again each month, so a week across a month end does not carry it on.
        switch (day % 9) {
        case 0:
            add(AssemblyPlanOrderItem{m_orders[0]});
            // The keys cover this day and the next, for example the 9th and 10th, but the item is
            // added to the first day's group only. The date in the id keeps it unique over the
            // period.
            add(AssemblyPlanReservationItem{reservation(QStringLiteral("r-p-") + group.dateKey, group.dateKey,
                                                        AssemblyReservationType::Placeholder, QStringLiteral("Crane needed"),
                                                        QStringLiteral("  Kuzey İnşaat "), QStringLiteral("4×3×2 galvanised"), false,
                                                        {group.dateKey, AssemblyPlanDateCodec::addDaysToDateKey(group.dateKey, 1)})});
            break;
        case 2:
            add(AssemblyPlanOrderItem{m_orders[1]});
            // Carries no note, customer or tank text of its own, only the link to "o-4", which
            // inputs.orderById resolves to the fourth fixture order.
            add(AssemblyPlanReservationItem{reservation(QStringLiteral("r-d-") + group.dateKey, group.dateKey,
                                                        AssemblyReservationType::Placeholder, std::nullopt, std::nullopt,
                                                        std::nullopt, true, {}, QStringLiteral("o-4"))});
            break;
        case 4:
            add(AssemblyPlanReservationItem{reservation(QStringLiteral("r-b-") + group.dateKey, group.dateKey,
                                                        AssemblyReservationType::DayBlock, QStringLiteral("Weather conditions"))});
            // The items are pushed straight into the group, so the flag has to be set by hand
            // beside each day block.
            group.hasDayBlock = true;
            add(AssemblyPlanOrderItem{m_orders[2]});
            break;
        case 6:
            add(AssemblyPlanReservationItem{reservation(QStringLiteral("r-b-") + group.dateKey, group.dateKey,
                                                        AssemblyReservationType::DayBlock, std::nullopt)});
            group.hasDayBlock = true;
            break;
        case 7:
            add(AssemblyPlanOrderItem{m_orders[3]});
            break;
        default:
            break;
        }
    }

    std::shared_ptr<VirtualClock> m_clock;
    // Refilled by each present that gets a page state; empty until then, so fillDay must not run
    // earlier.
    std::vector<Order> m_orders;
};

} // namespace quorvalin::test
