import QtQuick
import Quorvalin

// The archive e-mail page while it loads: a switch row, five fields and two switch rows.
Column {
    id: skeleton

    property bool isDark: false
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "archiveEmailSkeleton"
    spacing: 14

    component Card: Rectangle {
        width: skeleton.width
        radius: 18
        color: skeleton.tokens.card
    }

    Card {
        height: 72
        GradientSkeletonBlock { x: 16; y: 18; isDark: skeleton.isDark; blockWidth: parent.width * 0.5; blockHeight: 14 }
        GradientSkeletonBlock { x: 16; y: 42; isDark: skeleton.isDark; blockWidth: parent.width * 0.7; blockHeight: 10 }
    }
    GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: 120; blockHeight: 12 }
    Card {
        height: 5 * 64 + 16
        Column {
            x: 16
            y: 16
            spacing: 16
            Repeater {
                model: 5
                GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: skeleton.width - 32; blockHeight: 48; cornerRadius: 12 }
            }
        }
    }
    Card {
        height: 130
        GradientSkeletonBlock { x: 16; y: 20; isDark: skeleton.isDark; blockWidth: parent.width * 0.6; blockHeight: 14 }
        GradientSkeletonBlock { x: 16; y: 80; isDark: skeleton.isDark; blockWidth: parent.width * 0.6; blockHeight: 14 }
    }
}
