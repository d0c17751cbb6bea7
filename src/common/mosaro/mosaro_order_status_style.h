#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The three colours of an order status chip. QML reads them as a value: style.dot.
class MosaroOrderStatusStyle {
    Q_GADGET
    QML_VALUE_TYPE(mosaroOrderStatusStyle)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor dot MEMBER dot CONSTANT)
    Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)

public:
    QColor background;
    QColor dot;
    QColor foreground;

    friend bool operator==(const MosaroOrderStatusStyle &, const MosaroOrderStatusStyle &) = default;
};

} // namespace quorvalin
