import QtQuick

// A title beside the display-currency selector, both at the top. The title takes the free
// width; the selector keeps its own unless title and selector together do not fit, when it
// shrinks, but never below half of the row.
Item {
    id: block

    // The title view, and the selector the configurator provides.
    property Component title
    property Component selector
    readonly property Item titleItem: titleLoader.item
    readonly property Item selectorItem: selectorLoader.item
    readonly property real spacing: 8

    readonly property real titleNaturalWidth: titleLoader.item ? Math.ceil(titleLoader.item.implicitWidth) : 0
    readonly property real selectorNaturalWidth: selectorLoader.item ? Math.ceil(selectorLoader.item.implicitWidth) : 0
    readonly property real freeWidth: Math.max(0, width - spacing)
    readonly property real selectorWidth: Math.min(selectorNaturalWidth, Math.max(freeWidth / 2, freeWidth - titleNaturalWidth))

    implicitWidth: titleNaturalWidth + spacing + selectorNaturalWidth
    implicitHeight: Math.max(titleLoader.height, selectorLoader.height)

    Loader {
        id: titleLoader

        x: 0
        y: 0
        width: Math.max(0, block.freeWidth - block.selectorWidth)
        sourceComponent: block.title
    }

    Loader {
        id: selectorLoader

        x: block.width - width
        y: 0
        width: block.selectorWidth
        sourceComponent: block.selector
    }
}
