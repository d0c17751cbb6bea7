#pragma once

#include "features/orders/models/order.h"

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <vector>

namespace quorvalin {

// What the plan's order lists show of each order, as the QML rows read it.
namespace AssemblyPlanOrderRows {

// The volume of the link sheet: one decimal and a point in every language ("8.0").
QString linkVolumeText(double volume);
// {orderId, volumeText, customerTitle, subtitle}.
QVariantMap linkRow(const Order &order);
// {orderId, customerTitle, addressLine, isOnHold, workOrderNumber, revisionLine, volumeText,
// materialLabel, isStainless, isOfficial}; the volume with two decimals in the number language.
QVariantMap unscheduledRow(const Order &order, const QString &numberLanguage);
QVariantList linkRows(const std::vector<Order> &orders);
QVariantList unscheduledRows(const std::vector<Order> &orders, const QString &numberLanguage);

} // namespace AssemblyPlanOrderRows

} // namespace quorvalin
