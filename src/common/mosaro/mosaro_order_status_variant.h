#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The states an order status chip can show; the order lists, the assembly calendar and the
// announcements choose one. QML reaches them as MosaroOrderStatusVariant.Accepted and so on.
namespace MosaroOrderStatusVariants {
Q_NAMESPACE
QML_NAMED_ELEMENT(MosaroOrderStatusVariant)

enum class Value {
    Accepted,
    Preparing,
    PendingApproval,
    OnHold,
    InProduction,
    ProductionComplete,
    Shipped,
    AssemblyComplete,
};
Q_ENUM_NS(Value)

} // namespace MosaroOrderStatusVariants

using MosaroOrderStatusVariant = MosaroOrderStatusVariants::Value;

} // namespace quorvalin
