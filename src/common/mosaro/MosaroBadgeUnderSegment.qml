import QtQuick
import Quorvalin

// Places one badge under the selected segment of an equal-width row: centred under the segment
// but never outside the row; a badge wider than the row starts at 0 and shrinks to fit. Without
// a badge or segments it is 0 high.
Item {
    id: slot

    property int segmentIndex: 0
    property int segmentCount: 0
    property real segmentGap: MosaroBadgeUnderSegmentLayout.segmentGap
    default property alias badge: holder.data

    readonly property Item badgeItem: holder.children.length > 0 ? holder.children[0] : null
    readonly property bool placing: MosaroBadgeUnderSegmentLayout.placesBadge(badgeItem !== null, width, segmentCount)
    readonly property real badgeNaturalWidth: badgeItem ? badgeItem.implicitWidth : 0
    readonly property real badgeScale: MosaroTextFit.shrinkScale(badgeNaturalWidth, width)
    readonly property real badgeLeft: MosaroBadgeUnderSegmentLayout.badgeLeft(
        width, badgeNaturalWidth * badgeScale, segmentIndex, segmentCount, segmentGap)

    implicitHeight: placing && badgeItem ? badgeItem.implicitHeight * badgeScale : 0

    Item {
        id: holder
        objectName: "badgeHolder"
        visible: slot.placing
        x: slot.badgeLeft
        width: slot.badgeNaturalWidth
        height: slot.badgeItem ? slot.badgeItem.implicitHeight : 0
        transformOrigin: Item.TopLeft
        scale: slot.badgeScale
    }
}
