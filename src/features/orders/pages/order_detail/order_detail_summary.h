#pragma once

#include "features/orders/models/order.h"

#include <QString>
#include <QVariantMap>

namespace quorvalin {

// What the summary card at the top of the order detail shows, as QML reads it: customer, work
// order, volume, material, status and priority badges, the module configuration and the tank's
// extents for the isometric view.
namespace OrderDetailSummary {

// Keys: customerTitle, city, offerNumber, hasWorkOrder, workOrderNumber, workOrderRevisionLine,
// workOrderListLabel, volumeText, materialLabel, isStainless, isOfficial, statusLabel,
// statusVariant, showsPriority, priorityLabel, isUrgent, hasModuleConfiguration,
// moduleConfiguration, tankSize, widthModules, lengthModules, heightModules.
QVariantMap toVariantMap(const Order &order, const QString &numberLanguage);

} // namespace OrderDetailSummary

} // namespace quorvalin
