/*
 * Answers QML's questions about an order's badges. Calls that take an order first unpack it
 * through badgeOrderOf, and then hand the typed copy to the display, style and mapper helpers or
 * read it directly. Helper results are flattened into types QML can use: enums become int, missing
 * text becomes an empty string and structs become maps. The class keeps no state, so each answer
 * depends on the arguments and on what the helpers return.
 */
#include "features/orders/utils/order_list_badges.h"

#include "core/utils/locale_number_helper.h"
#include "features/orders/models/order.h"
#include "features/orders/utils/mosaro_order_list_status_mapper.h"
#include "features/orders/utils/order_list_assembly_badge_display.h"
#include "features/orders/utils/order_list_revised_badge_display.h"
#include "features/orders/utils/order_list_status_badge_display.h"
#include "features/orders/utils/order_list_status_badge_style.h"
#include "features/orders/utils/order_list_work_order_badge_style.h"
#include "features/orders/utils/order_status_display.h"
#include "features/orders/utils/order_work_order_display.h"

#include <QSet>

#include <optional>

namespace quorvalin {

namespace {

// Returns a copy of the order inside the variant, or none when it holds something else, which lets
// callers test once and then use a plain Order.
std::optional<Order> badgeOrderOf(const QVariant &value)
{
    // The type must match exactly, with no conversion tried, because constData() is untyped and
    // the cast below is valid only for a stored Order. An invalid variant or one holding a pointer
    // to an Order gives none.
    if (value.metaType() != QMetaType::fromType<Order>())
        return std::nullopt;
    return *static_cast<const Order *>(value.constData());
}

// The keys are what QML looks up, so renaming one breaks the bindings that read it.
QVariantMap badgeColorsMap(const OrderListBadgeColors &colors)
{
    return {{QStringLiteral("fill"), colors.fill}, {QStringLiteral("text"), colors.text}};
}

} // namespace

QString OrderListBadges::label(const QVariant &order)
{
    const std::optional<Order> value = badgeOrderOf(order);
    return value ? OrderListStatusBadgeDisplay::label(*value) : QString();
}

int OrderListBadges::variant(const QVariant &order)
{
    const std::optional<Order> value = badgeOrderOf(order);
    // A non-order gets Preparing, which QML cannot tell from an order that really maps to it.
    return int(value ? MosaroOrderListStatusMapper::variant(*value) : MosaroOrderStatusVariant::Preparing);
}

int OrderListBadges::kind(const QVariant &order)
{
    const std::optional<Order> value = badgeOrderOf(order);
    // The same kind of fallback as variant: a non-order reads as PendingApproval.
    return int(value ? OrderListStatusBadgeStyle::kind(*value) : OrderListBadgeKind::PendingApproval);
}

QString OrderListBadges::assemblyLabel(const QVariant &order, const QString &numberLanguage)
{
    const std::optional<Order> value = badgeOrderOf(order);
    if (!value)
        return QString();
    return OrderListAssemblyBadgeDisplay::label(*value, numberLanguage).value_or(QString());
}

bool OrderListBadges::showsRevised(const QVariant &order, const QStringList &revisedOrderIds)
{
    const std::optional<Order> value = badgeOrderOf(order);
    // The id list becomes a set only once the value is known to be an order; it is rebuilt on each
    // call.
    return value && OrderListRevisedBadgeDisplay::showsBadge(*value, QSet<QString>(revisedOrderIds.begin(), revisedOrderIds.end()));
}

QVariantMap OrderListBadges::workOrderBadge(const QVariant &order)
{
    const std::optional<Order> value = badgeOrderOf(order);
    if (!value)
        return {};
    const std::optional<OrderWorkOrderBadge> badge = OrderWorkOrderDisplay::listLeadingBadge(*value);
    // An empty map has no number key, so QML must test for it before reading.
    if (!badge)
        return {};
    return {{QStringLiteral("number"), badge->number}, {QStringLiteral("revisionLine"), badge->revisionLine.value_or(QString())}};
}

QVariantMap OrderListBadges::onHoldColors(bool isDark)
{
    return badgeColorsMap(OrderListStatusBadgeStyle::colorsForKind(isDark));
}

QVariantMap OrderListBadges::workOrderColors(bool isDark)
{
    return badgeColorsMap(OrderListWorkOrderBadgeStyle::colors(isDark));
}

QString OrderListBadges::volumeText(const QVariant &order, const QString &numberLanguage)
{
    const std::optional<Order> value = badgeOrderOf(order);
    return value ? LocaleNumberHelper::format(numberLanguage, value->volume(), 2) : QString();
}

QString OrderListBadges::priorityLabel(const QVariant &order)
{
    const std::optional<Order> value = badgeOrderOf(order);
    // The label is requested only after showsListBadge agrees, so an order without the chip yields
    // an empty string.
    if (!value || !OrderPriorityDisplay::showsListBadge(*value))
        return QString();
    return OrderPriorityDisplay::listBadgeLabel(*value);
}

bool OrderListBadges::isUrgent(const QVariant &order)
{
    const std::optional<Order> value = badgeOrderOf(order);
    return value && value->priority() == OrderPriority::urgent;
}

} // namespace quorvalin
