import QtQuick
import Quorvalin

// The scrolling column that holds a screen's skeleton pieces, at most 520 wide and centred,
// all under one shimmer. Pieces go in as children and take the column's width.
Flickable {
    id: root

    property real topInset: 0
    property real maxContentWidth: 520
    default property alias pieces: column.data

    contentWidth: width
    contentHeight: scope.height + topInset + 24
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    interactive: contentHeight > height

    SkeletonShimmerScope {
        id: scope
        objectName: "skeletonShimmerScope"
        y: root.topInset + 8
        width: Math.min(root.width - 32, root.maxContentWidth)
        x: (root.width - width) / 2
        height: column.implicitHeight

        Column {
            id: column
            width: scope.width
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i)
                    children[i].width = Qt.binding(() => column.width)
            }
        }
    }
}
