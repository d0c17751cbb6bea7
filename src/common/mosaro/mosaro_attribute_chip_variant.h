#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The tints of the attribute chip; screens choose one by what the chip says. QML reaches them as
// MosaroAttributeChipVariant.Accent and so on.
namespace MosaroAttributeChipVariants {
Q_NAMESPACE
QML_NAMED_ELEMENT(MosaroAttributeChipVariant)

enum class Value { Accent, Green, Grey, Blue, Amber, Red, Neutral };
Q_ENUM_NS(Value)

} // namespace MosaroAttributeChipVariants

using MosaroAttributeChipVariant = MosaroAttributeChipVariants::Value;

} // namespace quorvalin
