/*
 * Flattens an order into the one map of ready-made values that the summary card reads. Texts,
 * badges and numbers come from the shared display helpers, with the given language passed on where
 * numbers are formatted. Optional values are replaced by plain ones on the way, so the map has the
 * same keys for every order. The three drawing sizes are worked out here, from module counts or,
 * failing those, from metres.
 */
#include "features/orders/pages/order_detail/order_detail_summary.h"

#include "common/mosaro/mosaro_order_status_variant.h"
#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "features/offers/utils/list_material_type_label.h"
#include "features/orders/utils/mosaro_order_list_status_mapper.h"
#include "features/orders/utils/order_list_status_badge_display.h"
#include "features/orders/utils/order_status_display.h"
#include "features/orders/utils/order_tank_dimensions.h"
#include "features/orders/utils/order_tank_dimensions_display.h"
#include "features/orders/utils/order_work_order_display.h"

#include <cstdint>
#include <optional>

namespace quorvalin {

namespace {

// A size of no modules (an older order) is drawn from its size in metres on that axis.
double summaryDrawingSize(std::int64_t full, std::int64_t half, double metres)
{
    // A half module counts as 0.5: 3 full and 1 half give 3.5, whatever the metres say. With 0
    // full and 0 half the sum is 0, so a width of 2.5 metres is returned as 2.5. Each axis decides
    // for itself, so one order can mix the two units.
    const double modules = static_cast<double>(full) + 0.5 * static_cast<double>(half);
    return modules > 0 ? modules : metres;
}

} // namespace

QVariantMap OrderDetailSummary::toVariantMap(const Order &order, const QString &language)
{
    // The badge may be missing; its number and revision line then become empty strings. The
    // hasWorkOrder value does not depend on it, as it looks at the order's own work order number.
    const std::optional<OrderWorkOrderBadge> badge = OrderWorkOrderDisplay::listLeadingBadge(order);
    const std::optional<QString> tankSize = OrderTankDimensionsDisplay::formatTankSizeM(order, language);
    return {{QStringLiteral("customerTitle"), order.customerTitle()},
            {QStringLiteral("city"), order.city().trimmed()},
            {QStringLiteral("offerNumber"), order.sourceOfferNumber()},
            {QStringLiteral("hasWorkOrder"), order.workOrderNumber().has_value()},
            {QStringLiteral("workOrderNumber"), badge ? badge->number : QString()},
            {QStringLiteral("workOrderRevisionLine"), badge ? badge->revisionLine.value_or(QString()) : QString()},
            {QStringLiteral("workOrderListLabel"), OrderWorkOrderDisplay::listLabel(order)},
            {QStringLiteral("volumeText"), LocaleNumberHelper::format(language, order.volume(), 2)},
            {QStringLiteral("materialLabel"), orderListMaterialLabel(order)},
            {QStringLiteral("isStainless"), isStainlessMaterial(order.isStainless(), order.material())},
            {QStringLiteral("isOfficial"), order.isOfficial()},
            {QStringLiteral("statusLabel"), OrderListStatusBadgeDisplay::label(order)},
            {QStringLiteral("statusVariant"), static_cast<int>(MosaroOrderListStatusMapper::variant(order))},
            {QStringLiteral("showsPriority"), OrderPriorityDisplay::showsListBadge(order)},
            {QStringLiteral("priorityLabel"), OrderPriorityDisplay::listBadgeLabel(order)},
            {QStringLiteral("isUrgent"), order.priority() == OrderPriority::urgent},
            {QStringLiteral("hasModuleConfiguration"), order.hasModuleConfiguration()},
            {QStringLiteral("moduleConfiguration"), order.hasModuleConfiguration()
                                                         ? OrderTankDimensionsDisplay::formatModuleConfiguration(order, language)
                                                         : LabelTranslation::translate(QStringLiteral("offer_order_legacy_configuration"))},
            {QStringLiteral("tankSize"), tankSize.value_or(QStringLiteral("-"))},
            {QStringLiteral("widthModules"), summaryDrawingSize(order.bFull(), order.bHalf(), OrderTankDimensions::widthM(order))},
            {QStringLiteral("lengthModules"), summaryDrawingSize(order.aFull(), order.aHalf(), OrderTankDimensions::lengthM(order))},
            {QStringLiteral("heightModules"), summaryDrawingSize(order.hFull(), order.hHalf(), OrderTankDimensions::heightM(order))}};
}

} // namespace quorvalin
