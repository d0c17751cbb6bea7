import QtQuick
import Quorvalin

// The placeholder of a full-width action button: one 44-high block.
GradientSkeletonBlock {
    objectName: "actionButtonBlock"
    blockHeight: 44
    cornerRadius: 12
}
