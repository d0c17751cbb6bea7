import QtQuick
import Quorvalin

// The scrolling list of records that animates the difference between the records it is given
// and those it shows, by record identity (AppAnimatedItemListModel): new rows fade and slide in
// over 280 ms (from 8 % of their height below), removed rows fade and slide out, changed ones
// are swapped in place, and a new order is shown at once.
//   AppAnimatedItemList {
//       items: controller.offers
//       idOf: (offer) => offer.id
//       rowDelegate: OfferRow {}      // declares `property var record` and `property int rowIndex`
//   }
ListView {
    id: list

    property alias items: rows.items
    property alias idOf: rows.idOf
    // One row; the list sets its `record` and `rowIndex`.
    property Component rowDelegate
    // Space above the first and below the last row.
    property real topPadding: 0
    property real bottomPadding: 0

    readonly property int rowAnimationMs: 280

    topMargin: topPadding
    bottomMargin: bottomPadding
    boundsBehavior: Flickable.DragAndOvershootBounds
    clip: true
    model: AppAnimatedItemListModel { id: rows }

    delegate: Item {
        id: row

        required property var record
        required property int index
        // 1 = 8 % of the row's height below its place, 0 = at its place.
        property real slide: 0

        width: ListView.view ? ListView.view.width : 0
        height: content.item ? content.item.implicitHeight : 0
        transform: Translate { y: row.slide * 0.08 * row.height }

        Loader {
            id: content
            width: parent.width
            sourceComponent: list.rowDelegate
            onLoaded: {
                item.record = Qt.binding(() => row.record)
                item.rowIndex = Qt.binding(() => row.index)
            }
        }
    }

    add: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: list.rowAnimationMs; easing.type: Easing.OutCubic }
        NumberAnimation { property: "slide"; from: 1; to: 0; duration: list.rowAnimationMs; easing.type: Easing.OutCubic }
    }
    // The insertion played backwards: an ease-out cubic run from 1 to 0 is an ease-in cubic.
    remove: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: list.rowAnimationMs; easing.type: Easing.InCubic }
        NumberAnimation { property: "slide"; to: 1; duration: list.rowAnimationMs; easing.type: Easing.InCubic }
    }
    // A displacement interrupts a running insertion: it finishes the fade and the slide too,
    // or the row would stay half transparent.
    displaced: Transition {
        NumberAnimation { properties: "x,y"; duration: list.rowAnimationMs; easing.type: Easing.OutCubic }
        NumberAnimation { property: "opacity"; to: 1; duration: list.rowAnimationMs; easing.type: Easing.OutCubic }
        NumberAnimation { property: "slide"; to: 0; duration: list.rowAnimationMs; easing.type: Easing.OutCubic }
    }
}
