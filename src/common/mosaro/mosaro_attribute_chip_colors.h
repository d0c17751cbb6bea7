#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The two colours of an attribute chip. QML reads them as a value: style.background.
class MosaroAttributeChipColors {
    Q_GADGET
    QML_VALUE_TYPE(mosaroAttributeChipColors)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)

public:
    QColor background;
    QColor foreground;

    friend bool operator==(const MosaroAttributeChipColors &, const MosaroAttributeChipColors &) = default;
};

} // namespace quorvalin
