#pragma once

#include "common/mosaro/mosaro_order_status_style.h"
#include "common/mosaro/mosaro_order_status_variant.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The colour table of the order status chip, per variant and appearance: background, dot and
// label. Only the assembly-complete chip is solid with a white dot and label. Stateless; QML
// calls the same function on the singleton.
class MosaroOrderStatusChipStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static quorvalin::MosaroOrderStatusStyle resolve(bool isDark,
                                                                 quorvalin::MosaroOrderStatusVariants::Value variant);

private:
    static QColor background(bool isDark, MosaroOrderStatusVariant variant);
};

} // namespace quorvalin
