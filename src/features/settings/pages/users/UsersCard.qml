import QtQuick
import QtQuick.Layouts
import Quorvalin

// One member in the grouped list: the inactive mark, name, e-mail and badges, the avatar, and a
// chevron and taps only when the row may be opened. The tap highlight follows the block's outer
// corners on its first and last row.
Item {
    id: card

    property bool isDark: false
    // A row of UsersController.rows.
    property var user: ({})
    property bool canOpen: false
    property var openAction: null
    property bool isFirst: false
    property bool isLast: false
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "usersCard_" + (user.id || "")
    implicitHeight: layout.implicitHeight + 28

    AppItemRipple {
        anchors.fill: parent
        visible: card.canOpen
        isDark: card.isDark
        groupPosition: card.isFirst && card.isLast ? AppItemRippleGeometry.Only
                       : card.isFirst ? AppItemRippleGeometry.First
                       : card.isLast ? AppItemRippleGeometry.Last : AppItemRippleGeometry.Middle
    }
    TapHandler {
        enabled: card.canOpen && typeof card.openAction === "function"
        onTapped: card.openAction(card.user.id, card)
    }

    RowLayout {
        id: layout
        x: 16
        width: parent.width - 32
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            UsersInactiveBadge {
                visible: card.user.inactive === true
                isDark: card.isDark
            }
            Text {
                Layout.fillWidth: true
                text: card.user.name || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: card.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            Text {
                Layout.fillWidth: true
                text: card.user.email || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: card.tokens.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 13
            }
            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 3
                visible: (card.user.badges || []).length > 0
                spacing: 4

                Repeater {
                    model: card.user.badges || []
                    UsersBadge {
                        required property var modelData
                        label: LabelTranslation.translate(modelData.labelKey)
                        badgeColor: modelData.color
                    }
                }
            }
        }
        UserProfileAvatar {
            Layout.alignment: Qt.AlignVCenter
            isDark: card.isDark
            diameter: 60
            displayName: card.user.name || ""
            photoUrl: card.user.photoUrl || ""
            photoBase64: card.user.photoBase64 || ""
        }
        AppFontIcon {
            Layout.alignment: Qt.AlignVCenter
            visible: card.canOpen
            glyph: card.LayoutMirroring.enabled ? AppIcons.chevronLeft : AppIcons.chevronRight
            size: 18
            color: card.tokens.textHint
        }
    }
}
