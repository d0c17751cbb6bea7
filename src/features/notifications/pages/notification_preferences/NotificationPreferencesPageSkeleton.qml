import QtQuick
import Quorvalin

// The preferences page while it loads: a caption bar and a card of switch rows, one per
// category the user may see.
SkeletonShimmerScope {
    id: skeleton

    property bool isDark: false
    // 4 when 0 or less.
    property int rowCount: 4
    readonly property int rows: rowCount > 0 ? rowCount : 4
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    property var metrics: ({
        width: Window.window ? Window.window.width : skeleton.width,
        height: Window.window ? Window.window.height : skeleton.height
    })
    // Placed as the grouped card's section label sits, so that nothing jumps when the list
    // replaces the skeleton.
    readonly property bool subpageChrome: MosaroPhoneLayout.usesMosaroSubpageChrome(metrics)

    objectName: "notificationPreferencesSkeleton"
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: skeleton.subpageChrome ? 0 : 8

        Item {
            width: column.width
            height: skeleton.subpageChrome ? 44 : 16

            GradientSkeletonBlock {
                x: skeleton.subpageChrome ? 8 : 4
                y: skeleton.subpageChrome ? 20 : 2
                isDark: skeleton.isDark
                blockWidth: column.width * 0.34
                blockHeight: 12
            }
        }

        Rectangle {
            width: column.width
            height: rowsColumn.implicitHeight + 24
            radius: 18
            color: skeleton.tokens.card
            border.width: 1
            border.color: skeleton.tokens.border

            Column {
                id: rowsColumn
                x: 12
                y: 12
                width: parent.width - 24

                Repeater {
                    model: skeleton.rows

                    Column {
                        id: placeholder
                        required property int index
                        width: rowsColumn.width

                        Rectangle {
                            visible: placeholder.index > 0
                            width: parent.width
                            height: 1
                            color: skeleton.tokens.divider
                        }
                        Item {
                            width: parent.width
                            height: 72

                            GradientSkeletonBlock {
                                y: 18
                                isDark: skeleton.isDark
                                blockWidth: parent.width * 0.48
                                blockHeight: 14
                            }
                            GradientSkeletonBlock {
                                y: 42
                                isDark: skeleton.isDark
                                blockWidth: (parent.width - 64) * 0.82
                                blockHeight: 10
                            }
                            // Where the switch stands, 8 past the row's trailing edge.
                            GradientSkeletonBlock {
                                x: parent.width - width + 8
                                y: 22
                                isDark: skeleton.isDark
                                blockWidth: 56
                                blockHeight: 28
                                cornerRadius: 14
                            }
                        }
                    }
                }
            }
        }
    }
}
