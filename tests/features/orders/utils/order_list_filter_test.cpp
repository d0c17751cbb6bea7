/*
 * Checks which orders of the list a status selection and a search text let through. Status
 * matching is tested both for a single status and for a selection; the search is tested with raw
 * input and with order and query prepared beforehand, and both forms must agree. filterOrder
 * supplies the texts the queries look for, and stagedOrder builds the production states from it.
 */
#include "features/orders/utils/order_list_filter.h"

#include "features/orders/utils/order_search_filter.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;

namespace {

using F = OrderListStatusFilter;

Order filterOrder(const std::function<void(Order::Fields &)> &change = {})
{
    Order::Fields fields;
    fields.id = QStringLiteral("o1");
    // The texts contain ı, İ and ş, and the phone below has brackets and blanks, so the queries
    // must get past letter case and punctuation to match.
    fields.customerTitle = QStringLiteral("Yıldız İnşaat");
    fields.city = QStringLiteral("İzmir");
    fields.contactName = QStringLiteral("Ayşe Kaya");
    fields.contactPhone = QStringLiteral("+90 (532) 111 22 33");
    fields.sourceOfferNumber = QStringLiteral("24-0117");
    fields.material = QStringLiteral("Galvaniz");
    fields.specialNotes = QStringLiteral("Merdiven dahil");
    if (change)
        change(fields);
    return Order(std::move(fields));
}

OrderProductionStageEntry filterStageDone(const QString &label)
{
    OrderProductionStageEntry::Fields fields;
    fields.stageLabel = label;
    fields.enteredAt = LocalDateTime(2026, 3, 2, 9, 0);
    return OrderProductionStageEntry(std::move(fields));
}

// Approved with two stages, of which `done` are completed.
Order stagedOrder(int done, bool onHold = false)
{
    return filterOrder([&](Order::Fields &f) {
        f.status = OrderStatus::approved;
        f.isOnHold = onHold;
        f.productionStageSnapshot = {QStringLiteral("Kesim"), QStringLiteral("Kaynak")};
        // The done count may be at most 2, the number of stage labels it indexes.
        for (int i = 0; i < done; ++i)
            f.completedProductionStages.push_back(filterStageDone(f.productionStageSnapshot[i]));
    });
}

} // namespace

TEST(OrderListFilterTest, EachStatusMatchesItsOrdersAndHoldWinsOverEverythingButCancel)
{
    const Order pending = filterOrder();
    const Order pendingOnHold = filterOrder([](Order::Fields &f) { f.isOnHold = true; });
    const Order cancelledOnHold = filterOrder([](Order::Fields &f) {
        f.status = OrderStatus::cancelled;
        f.isOnHold = true;
    });
    // Approved with no stages counts neither as in production nor as completed, so none of the
    // five statuses lists it and it shows up under All alone.
    const Order approvedWithoutStages = filterOrder([](Order::Fields &f) { f.status = OrderStatus::approved; });
    // The hold hides production progress: an order with both stages done counts as on hold, not
    // completed. Only cancellation ranks above it.
    const struct {
        const char *name;
        Order order;
        // pendingApproval, onHold, inProduction, completed, cancelled
        bool matches[5];
    } cases[] = {
        {"pending", pending, {true, false, false, false, false}},
        {"pending on hold", pendingOnHold, {false, true, false, false, false}},
        {"cancelled on hold", cancelledOnHold, {false, false, false, false, true}},
        {"approved without stages", approvedWithoutStages, {false, false, false, false, false}},
        {"approved, no stage done", stagedOrder(0), {false, false, true, false, false}},
        {"one stage of two done", stagedOrder(1), {false, false, true, false, false}},
        {"every stage done", stagedOrder(2), {false, false, false, true, false}},
        {"in production on hold", stagedOrder(1, true), {false, true, false, false, false}},
        {"done on hold", stagedOrder(2, true), {false, true, false, false, false}},
    };
    // The order must be that of the columns in matches, because the loop uses one index for both.
    const F statuses[] = {F::PendingApproval, F::OnHold, F::InProduction, F::Completed, F::Cancelled};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(OrderListFilter::matches(F::All, c.order));
        EXPECT_TRUE(OrderListFilter::matchesSelection(c.order, OrderListStatusFilterSelection::all()));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(OrderListFilter::matches(statuses[i], c.order), c.matches[i]) << i;
            EXPECT_EQ(OrderListFilter::matchesSelection(c.order, OrderListStatusFilterSelection::only(statuses[i])), c.matches[i]) << i;
        }
        // Two statuses selected: listed when either matches.
        const auto pendingOrHold = OrderListStatusFilterSelection::of({F::PendingApproval, F::OnHold});
        // For the pending order on hold the two columns are false and true, so the combined
        // selection lists it.
        EXPECT_EQ(OrderListFilter::matchesSelection(c.order, pendingOrHold), c.matches[0] || c.matches[1]);
    }
}

TEST(OrderListFilterTest, SearchFindsTextsDigitsAndWorkOrderNumbers)
{
    const Order numbered = filterOrder([](Order::Fields &f) { f.workOrderNumber = 3042; });
    const Order unnumbered = filterOrder();
    // Lower-casing YILDIZ by the general rule gives yildiz, which is not in Yıldız, so the match
    // has to bridge the dotted and dotless i. The query 532 111 is no part of the phone text,
    // where a bracket follows 532, but its digits 532111 occur in 905321112233. Blank queries let
    // both orders through, and y.*z would find Yıldız if it were read as a pattern.
    const struct {
        const char *query;
        bool numberedMatches;
        bool unnumberedMatches;
    } cases[] = {
        {"", true, true},
        {"   ", true, true},
        {"yıldız", true, true},
        {"YILDIZ", true, true},
        {"izmir", true, true},
        {"ayşe", true, true},
        {"0117", true, true},
        {"galvaniz", true, true},
        {"merdiven", true, true},
        // The phone's digits, typed without its blanks and brackets.
        {"5321112233", true, true},
        {"532 111", true, true},
        {"3042", true, false},
        {"paslanmaz", false, false},
        {"9999", false, false},
        // A pattern is compared literally.
        {"y.*z", false, false},
    };
    for (const auto &c : cases) {
        const QString query = QString::fromUtf8(c.query);
        EXPECT_EQ(OrderSearchFilter::matches(numbered, query), c.numberedMatches) << c.query;
        EXPECT_EQ(OrderSearchFilter::matches(unnumbered, query), c.unnumberedMatches) << c.query;
        EXPECT_EQ(OrderSearchFilter::matches(OrderSearchFilter::prepare(numbered), OrderSearchFilter::prepareQuery(query)),
                  c.numberedMatches)
            << c.query;
    }
}
