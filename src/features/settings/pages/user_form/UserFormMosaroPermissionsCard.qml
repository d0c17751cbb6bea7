import QtQuick
import Quorvalin

// The composition presentation of the permissions: a header with the count of granted ones, then
// the groups on one tile.
Column {
    id: card

    property bool isDark: false
    property UserFormController form: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "userFormPermissionsCard"

    Item {
        width: parent.width
        height: title.height

        MosaroSectionLabel {
            id: title
            width: parent.width - summary.width - 8
            isDark: card.isDark
            text: LabelTranslation.translateTitleCase("user_permissions_title")
        }
        Text {
            id: summary
            objectName: "userFormPermissionsSummary"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.bottom: parent.bottom
            anchors.bottomMargin: title.bottomPadding
            text: card.form.permissionsSummary
            textFormat: Text.PlainText
            color: card.tokens.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
            font.weight: Font.Medium
        }
    }
    MosaroCard {
        width: parent.width
        isDark: card.isDark

        Column {
            width: parent.width
            spacing: 16

            Repeater {
                model: card.form.visiblePermissionGroups

                UserFormMosaroPermissionGroup {
                    required property var modelData
                    width: parent.width
                    isDark: card.isDark
                    form: card.form
                    titleKey: modelData.titleKey
                    flags: modelData.flags
                }
            }
        }
    }
}
