#pragma once

#include "common/constants/box_decoration.h"
#include "common/theme/quorvalin_kit_colors.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// List items and item groups without the kit's hover and press tints (the item ripple gives the
// feedback): the card colour in every state but selected, which takes the hover fill.
class QuorvalinKitItemStyle {
    Q_GADGET
    QML_VALUE_TYPE(quorvalinKitItemStyle)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor hoveredFill MEMBER hoveredFill CONSTANT)
    Q_PROPERTY(QColor pressedFill MEMBER pressedFill CONSTANT)
    Q_PROPERTY(QColor selectedFill MEMBER selectedFill CONSTANT)
    Q_PROPERTY(quorvalin::BoxDecoration groupDecoration MEMBER groupDecoration CONSTANT)
    Q_PROPERTY(QColor groupDividerColor MEMBER groupDividerColor CONSTANT)

public:
    static QuorvalinKitItemStyle build(const QuorvalinKitColors &colors);

    // The fill of an item in a state; selection wins over hover and press.
    Q_INVOKABLE QColor fillFor(bool selected, bool hovered, bool pressed) const;

    QColor background;
    QColor hoveredFill;
    QColor pressedFill;
    QColor selectedFill;
    BoxDecoration groupDecoration;
    QColor groupDividerColor;
};

} // namespace quorvalin
