import QtQuick
import Quorvalin

// The announcements page while its first data loads, shimmering in step: for composers the
// compose form's two sections, the push preview and the Send bar, then always the list's caption
// and a card of four rows.
SkeletonShimmerScope {
    id: skeleton

    property bool isDark: false
    property bool composes: false
    // The composition's sub-page chrome: under the top inset with 32 at the bottom; otherwise the
    // settings list insets.
    property bool subpageChrome: false
    property real topInset: 0
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property var listPadding: subpageChrome
                                       ? AppUiLayoutConstants.edgeInsets(0, topInset, 0, 32)
                                       : SettingsUiLayoutConstants.listScrollPaddingOf(
                                             AppUiLayoutConstants.edgeInsets(0, topInset, 0, 0))

    objectName: "announcementsPageSkeleton"

    component Caption: Item {
        property bool isDark: false
        height: 36
        GradientSkeletonBlock { x: 6; y: 14; isDark: parent.isDark; blockWidth: 130; blockHeight: 12 }
    }
    component FieldBar: Column {
        id: field
        property bool isDark: false
        property real boxHeight: 44
        spacing: 8
        GradientSkeletonBlock { isDark: field.isDark; blockWidth: 96; blockHeight: 10 }
        GradientSkeletonBlock { isDark: field.isDark; blockWidth: field.width; blockHeight: field.boxHeight; cornerRadius: 12 }
    }
    component Card: Rectangle {
        property var tokens
        default property alias content: inner.data
        height: inner.implicitHeight + 24
        radius: 18
        color: tokens ? tokens.card : "transparent"
        border.width: 1
        border.color: tokens ? tokens.border : "transparent"
        Column {
            id: inner
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 12
        }
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + skeleton.listPadding.top + skeleton.listPadding.bottom
        interactive: false
        clip: true

        Column {
            id: column
            x: skeleton.listPadding.left
            y: skeleton.listPadding.top
            width: parent.width - skeleton.listPadding.left - skeleton.listPadding.right
            spacing: 8

            Column {
                objectName: "announcementsSkeletonCompose"
                width: parent.width
                visible: skeleton.composes
                spacing: 8

                Caption { width: parent.width; isDark: skeleton.isDark }
                Card {
                    width: parent.width
                    tokens: skeleton.tokens
                    FieldBar { width: parent.width; isDark: skeleton.isDark }
                    FieldBar { width: parent.width; isDark: skeleton.isDark; boxHeight: 96 }
                    GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: parent.width * 0.5; blockHeight: 10 }
                }
                Caption { width: parent.width; isDark: skeleton.isDark }
                Card {
                    width: parent.width
                    tokens: skeleton.tokens
                    GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: parent.width; blockHeight: 36; cornerRadius: 12 }
                    GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: parent.width * 0.7; blockHeight: 28; cornerRadius: 14 }
                }
                Caption { width: parent.width; isDark: skeleton.isDark }
                Card {
                    width: parent.width
                    tokens: skeleton.tokens
                    GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: 80; blockHeight: 10 }
                    GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: parent.width * 0.6; blockHeight: 14 }
                    GradientSkeletonBlock { isDark: skeleton.isDark; blockWidth: parent.width * 0.85; blockHeight: 12 }
                }
                GradientSkeletonBlock {
                    isDark: skeleton.isDark
                    blockWidth: parent.width
                    blockHeight: 44
                    cornerRadius: 12
                }
                Item { width: 1; height: 8 }
            }
            Caption { width: parent.width; isDark: skeleton.isDark }
            Rectangle {
                objectName: "announcementsSkeletonList"
                width: parent.width
                height: rows.implicitHeight
                radius: 18
                color: skeleton.tokens.card
                border.width: 1
                border.color: skeleton.tokens.border

                Column {
                    id: rows
                    width: parent.width
                    Repeater {
                        model: 4
                        Item {
                            required property int index
                            width: rows.width
                            height: 76
                            GradientSkeletonBlock { x: 16; y: 14; isDark: skeleton.isDark; blockWidth: rows.width * 0.45; blockHeight: 13 }
                            GradientSkeletonBlock { x: 16; y: 35; isDark: skeleton.isDark; blockWidth: rows.width * 0.65; blockHeight: 10 }
                            GradientSkeletonBlock { x: 16; y: 53; isDark: skeleton.isDark; blockWidth: rows.width * 0.3; blockHeight: 8 }
                            GradientSkeletonBlock {
                                x: rows.width - 16 - 20
                                y: 28
                                isDark: skeleton.isDark
                                blockWidth: 20
                                blockHeight: 20
                                cornerRadius: 6
                            }
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 1
                                visible: index < 3
                                color: skeleton.tokens.divider
                            }
                        }
                    }
                }
            }
        }
    }
}
