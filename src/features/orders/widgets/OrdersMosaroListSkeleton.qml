import QtQuick
import Quorvalin

// The list's loading placeholder: three rows 96 high, 8 apart, corners 18, that do not scroll.
SkeletonShimmerScope {
    id: skeleton

    property bool isDark: false
    property real topInset: 0
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    Column {
        x: 16
        y: skeleton.topInset + 8
        width: skeleton.width - 32
        spacing: 8

        Repeater {
            model: 3

            Rectangle {
                objectName: "ordersSkeletonRow"
                width: parent.width
                height: 96
                radius: 18
                color: skeleton.tokens.card

                GradientSkeletonBlock {
                    x: 16
                    y: 14
                    isDark: skeleton.isDark
                    blockWidth: 58
                    blockHeight: 52
                    cornerRadius: 12
                }
                Column {
                    x: 110
                    y: 16
                    width: parent.width - x - 16
                    spacing: 10

                    GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: parent.width * 0.7; blockHeight: 14 }
                    GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: parent.width * 0.35; blockHeight: 10 }
                    GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: parent.width * 0.5; blockHeight: 10 }
                }
            }
        }
    }
}
