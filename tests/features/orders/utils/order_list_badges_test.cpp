/*
 * Checks the badges of an order in the list: the status badge with its kind, variant and label,
 * the assembly date badge, the revised badge and the badge colours. badgeOrder and badgeStaged
 * build the orders, and the status test sends each one both through the separate helper classes
 * and through OrderListBadges, which takes a QVariant, so that the two routes must agree. Label
 * texts depend on the static TranslationLanguage, which the fixture sets to English before each
 * test.
 */
#include "features/orders/utils/mosaro_order_list_status_mapper.h"

#include "common/constants/app_ui_color_constants.h"
#include "core/utils/translation_language.h"
#include "features/orders/utils/order_list_assembly_badge_display.h"
#include "features/orders/utils/order_list_badges.h"
#include "features/orders/utils/order_list_revised_badge_display.h"
#include "features/orders/utils/order_list_status_badge_display.h"
#include "features/orders/utils/order_list_status_badge_style.h"
#include "features/orders/utils/order_list_work_order_badge_style.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;

namespace {

using Kind = OrderListBadgeKind;
using Variant = MosaroOrderStatusVariant;

// Without a change the order keeps the default status, which the first status case expects to show
// as pending approval. The check for an empty function is needed because calling an empty
// std::function throws.
Order badgeOrder(const std::function<void(Order::Fields &)> &change = {})
{
    Order::Fields fields;
    fields.id = QStringLiteral("b1");
    fields.createdAt = LocalDateTime(2026, 3, 1, 10, 0);
    if (change)
        change(fields);
    return Order(std::move(fields));
}

OrderProductionStageEntry badgeStageDone(const QString &label)
{
    OrderProductionStageEntry::Fields fields;
    fields.stageLabel = label;
    fields.enteredAt = LocalDateTime(2026, 3, 2, 9, 0);
    return OrderProductionStageEntry(std::move(fields));
}

// Builds an approved order with two stages. The done count must lie between 0 and 2, since it
// indexes the stage list. The extra change runs last, so it can override what is set here.
Order badgeStaged(int done, const std::function<void(Order::Fields &)> &change = {})
{
    return badgeOrder([&](Order::Fields &f) {
        f.status = OrderStatus::approved;
        f.productionStageSnapshot = {QStringLiteral("Kesim"), QStringLiteral("Kaynak")};
        for (int i = 0; i < done; ++i)
            f.completedProductionStages.push_back(badgeStageDone(f.productionStageSnapshot[i]));
        if (change)
            change(f);
    });
}

class OrderListBadgesTest : public testing::Test {
protected:
    void SetUp() override { TranslationLanguage::set(QStringLiteral("en")); }
    // The language is static state, so it is set again here to keep English from lasting beyond
    // the test.
    void TearDown() override { TranslationLanguage::set(QString()); }
};

} // namespace

TEST_F(OrderListBadgesTest, KindVariantAndLabelFollowTheStatePrecedence)
{
    // Cancelled beats on hold, and on hold beats the production state. With one of two stages done
    // the label is the finished stage, Kesim, not the coming one, Kaynak. Kind and variant do not
    // map by name: a cancelled order has the variant Preparing but is still labelled Cancelled.
    const struct {
        const char *name;
        Order order;
        Kind kind;
        Variant variant;
        const char *label;
    } cases[] = {
        {"pending", badgeOrder(), Kind::PendingApproval, Variant::PendingApproval, "Pending Approval"},
        {"cancelled and on hold", badgeOrder([](Order::Fields &f) {
             f.status = OrderStatus::cancelled;
             f.isOnHold = true;
         }),
         Kind::Cancelled, Variant::Preparing, "Cancelled"},
        {"pending on hold", badgeOrder([](Order::Fields &f) { f.isOnHold = true; }), Kind::OnHold, Variant::OnHold, "On Hold"},
        {"approved, no stage done", badgeStaged(0), Kind::Approved, Variant::Accepted, "Approved"},
        {"one stage done", badgeStaged(1), Kind::InProduction, Variant::InProduction, "Kesim"},
        {"every stage done", badgeStaged(2), Kind::Completed, Variant::ProductionComplete, "Delivered"},
        {"every stage done, on hold", badgeStaged(2, [](Order::Fields &f) { f.isOnHold = true; }), Kind::OnHold, Variant::OnHold,
         "On Hold"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrderListStatusBadgeStyle::kind(c.order), c.kind);
        EXPECT_EQ(MosaroOrderListStatusMapper::variant(c.order), c.variant);
        EXPECT_EQ(OrderListStatusBadgeDisplay::label(c.order), QString::fromUtf8(c.label));
        // QML reaches the same rules through the order value.
        EXPECT_EQ(OrderListBadges::variant(QVariant::fromValue(c.order)), int(c.variant));
        EXPECT_EQ(OrderListBadges::label(QVariant::fromValue(c.order)), QString::fromUtf8(c.label));
    }
    // Anything but an order answers nothing.
    EXPECT_EQ(OrderListBadges::label(QVariant(QStringLiteral("x"))), QString());
    EXPECT_TRUE(OrderListBadges::workOrderBadge(QVariant()).isEmpty());
}

TEST_F(OrderListBadgesTest, AssemblyBadgeShowsUntilEveryStageIsDoneAndFallsBackToThePlannedDate)
{
    // 21:00 UTC on 9 March is already midnight on 10 March at UTC+3, and 10 March is the day the
    // labels show.
    const LocalDateTime planned(2026, 3, 9, 21, 0, 0, 0, 0, true);
    // The word Assembly stays English in the German case because only the date follows the
    // language argument; the word follows the language set by the fixture.
    const struct {
        const char *name;
        Order order;
        const char *language;
        std::optional<QString> label;
    } cases[] = {
        {"no planned date", badgeStaged(1), "en", std::nullopt},
        {"one day", badgeStaged(1, [&](Order::Fields &f) { f.plannedAssemblyDate = planned; }), "en", QStringLiteral("Assembly: 03/10/2026")},
        {"one day, German", badgeStaged(0, [&](Order::Fields &f) { f.plannedAssemblyDate = planned; }), "de",
         QStringLiteral("Assembly: 10.03.2026")},
        {"consecutive days", badgeStaged(1, [&](Order::Fields &f) {
             f.plannedAssemblyDate = planned;
             f.plannedAssemblyDateKeys = {QStringLiteral("2026-03-10"), QStringLiteral("2026-03-11")};
         }),
         "en", QString::fromUtf8("Assembly: 03/10/2026 – 03/11/2026")},
        {"an unreadable day key", badgeStaged(1, [&](Order::Fields &f) {
             f.plannedAssemblyDate = planned;
             // One key that cannot be read is enough to give up the range, and the label shows a
             // single day.
             f.plannedAssemblyDateKeys = {QStringLiteral("2026-03-10"), QStringLiteral("10 March")};
         }),
         "en", QStringLiteral("Assembly: 03/10/2026")},
        {"every stage done", badgeStaged(2, [&](Order::Fields &f) { f.plannedAssemblyDate = planned; }), "en", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrderListAssemblyBadgeDisplay::showsBadge(c.order), c.label.has_value());
        EXPECT_EQ(OrderListAssemblyBadgeDisplay::label(c.order, QLatin1String(c.language)), c.label);
    }
}

TEST_F(OrderListBadgesTest, RevisedBadgeAndBadgeColours)
{
    const Order plain = badgeOrder();
    const Order revised = badgeOrder([](Order::Fields &f) { f.activeRevisionNumber = 1; });
    // The revised badge has two independent triggers: the order's id in the given set, or an
    // active revision number of 1 on the order itself.
    EXPECT_FALSE(OrderListRevisedBadgeDisplay::showsBadge(plain, {}));
    EXPECT_TRUE(OrderListRevisedBadgeDisplay::showsBadge(plain, {QStringLiteral("b1")}));
    EXPECT_FALSE(OrderListRevisedBadgeDisplay::showsBadge(plain, {QStringLiteral("other")}));
    EXPECT_TRUE(OrderListRevisedBadgeDisplay::showsBadge(revised, {}));

    const OrderListBadgeColors darkHold = OrderListStatusBadgeStyle::colorsForKind(true);
    const OrderListBadgeColors lightHold = OrderListStatusBadgeStyle::colorsForKind(false);
    // rgb() leaves out the alpha, so colour and opacity are checked apart. The opacity gets a
    // tolerance because QColor stores it as an integer, which need not give back exactly 0.36.
    EXPECT_EQ(darkHold.fill.rgb(), QColor(0x9D, 0x17, 0x4D).rgb());
    EXPECT_NEAR(darkHold.fill.alphaF(), 0.36, 0.005);
    EXPECT_EQ(darkHold.text, QColor(Qt::white));
    EXPECT_NEAR(lightHold.fill.alphaF(), 0.2, 0.005);
    EXPECT_EQ(lightHold.text, QColor(0x9D, 0x17, 0x4D));
    for (bool dark : {false, true}) {
        EXPECT_EQ(OrderListWorkOrderBadgeStyle::colors(dark).fill, AppUiColorConstants::actionBg(dark));
        EXPECT_EQ(OrderListWorkOrderBadgeStyle::colors(dark).text, QColor(Qt::white));
    }
}
