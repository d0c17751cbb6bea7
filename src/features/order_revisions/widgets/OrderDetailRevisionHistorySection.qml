import QtQuick
import Quorvalin

// The order's revisions as the store lists them: a title, then one row per revision with its
// title and two-line subtitle. Rows take taps only when an open action is given (the order
// detail gives one once its linked offer is known). Without revisions it draws nothing.
Column {
    id: section

    property bool isDark: false
    // [{ title, subtitle }] per revision.
    property var revisions: []
    // function(index), or null.
    property var openAction: null

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property var decoration: AppUiColorConstants.cardDecoration(isDark, false)
    readonly property bool tappable: typeof openAction === "function"

    objectName: "orderDetailRevisionHistory"
    visible: revisions.length > 0
    height: visible ? implicitHeight : 0

    OfferDetailSectionTitle {
        width: section.width
        isDark: section.isDark
        titleKey: "order_revision_history_title"
    }
    Rectangle {
        width: section.width
        height: rows.implicitHeight
        radius: 18
        color: section.decoration.color
        clip: true

        Column {
            id: rows
            width: parent.width

            Repeater {
                model: section.revisions

                delegate: Item {
                    id: row

                    required property var modelData
                    required property int index

                    objectName: "orderDetailRevisionHistoryRow"
                    width: rows.width
                    implicitHeight: Math.max(60, texts.implicitHeight + 20)
                    activeFocusOnTab: section.tappable
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.title
                    Accessible.onPressAction: row.open()
                    Keys.onReturnPressed: row.open()
                    Keys.onSpacePressed: row.open()

                    function open() {
                        if (section.tappable)
                            section.openAction(index)
                    }

                    AppFocusOutline {
                        isDark: section.isDark
                    }
                    AppItemRipple {
                        anchors.fill: parent
                        isDark: section.isDark
                        visible: section.tappable
                    }
                    Rectangle {
                        visible: row.index > 0
                        x: 52
                        width: parent.width - 52
                        height: 1
                        color: section.colors.divider
                    }
                    AppFontIcon {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: AppIcons.restore
                        size: 22
                        color: section.colors.accent
                    }
                    Column {
                        id: texts
                        x: 52
                        width: parent.width - 52 - (chevron.visible ? 40 : 16)
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2

                        Text {
                            objectName: "orderDetailRevisionHistoryTitle"
                            width: parent.width
                            text: row.modelData.title
                            elide: Text.ElideRight
                            font.family: AppUiTypographyConstants.platformFontFamily
                            font.pixelSize: 15
                            font.weight: Font.DemiBold
                            color: section.colors.textPrimary
                        }
                        Text {
                            objectName: "orderDetailRevisionHistorySubtitle"
                            width: parent.width
                            text: row.modelData.subtitle
                            wrapMode: Text.WordWrap
                            font.family: AppUiTypographyConstants.platformFontFamily
                            font.pixelSize: 13
                            color: section.colors.textSecondary
                        }
                    }
                    AppFontIcon {
                        id: chevron
                        visible: section.tappable
                        anchors.right: parent.right
                        anchors.rightMargin: 14
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: AppIcons.chevronRight
                        size: 20
                        color: section.colors.textSecondary
                    }
                    TapHandler {
                        enabled: section.tappable
                        onTapped: row.open()
                    }
                    HoverHandler {
                        enabled: section.tappable
                        cursorShape: Qt.PointingHandCursor
                    }
                }
            }
        }
    }
}
