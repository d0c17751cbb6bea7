#pragma once

#include "common/mosaro/mosaro_attribute_chip_colors.h"
#include "common/mosaro/mosaro_attribute_chip_variant.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The colour table of the attribute chip, per variant and appearance. On a selected list tile
// the chip stands on the card colour so that it stays readable on the tile's accent tint.
// Stateless; QML calls the same function on the singleton.
class MosaroAttributeChipStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static quorvalin::MosaroAttributeChipColors resolve(
        bool isDark, quorvalin::MosaroAttributeChipVariants::Value variant, bool onSelectedRow = false);
};

} // namespace quorvalin
