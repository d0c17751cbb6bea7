import QtQuick
import QtQuick.Layouts
import Quorvalin

// One member: avatar, the inactive mark, name, e-mail and badges; a chevron and taps only when
// the row may be opened.
MosaroListTile {
    id: row

    // A row of UsersController.rows.
    property var user: ({})
    property bool canOpen: false
    property var openAction: null
    readonly property var tokens: MosaroColorTokens.resolve(isDark)

    objectName: "usersRow_" + (user.id || "")
    tapAction: canOpen && typeof openAction === "function" ? () => row.openAction(row.user.id, row) : null

    RowLayout {
        spacing: 12

        UserProfileAvatar {
            Layout.alignment: Qt.AlignTop
            isDark: row.isDark
            diameter: 44
            displayName: row.user.name || ""
            photoUrl: row.user.photoUrl || ""
            photoBase64: row.user.photoBase64 || ""
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3

            MosaroAttributeChip {
                objectName: "usersInactiveMark"
                visible: row.user.inactive === true
                isDark: row.isDark
                onSelectedRow: row.selected
                label: LabelTranslation.translate("badge_inactive")
                variant: MosaroAttributeChipVariant.Red
            }
            Text {
                Layout.fillWidth: true
                text: row.user.name || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: row.tokens.textPrimary
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 15
                font.weight: Font.Bold
            }
            Text {
                Layout.fillWidth: true
                text: row.user.email || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: row.tokens.textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 12
            }
            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 3
                visible: (row.user.badges || []).length > 0
                spacing: 6

                Repeater {
                    model: row.user.badges || []
                    MosaroAttributeChip {
                        required property var modelData
                        isDark: row.isDark
                        onSelectedRow: row.selected
                        label: LabelTranslation.translate(modelData.labelKey)
                        variant: modelData.labelKey === "badge_root" || modelData.labelKey === "badge_manager"
                                 ? MosaroAttributeChipVariant.Accent : MosaroAttributeChipVariant.Neutral
                    }
                }
            }
        }
        AppFontIcon {
            Layout.alignment: Qt.AlignVCenter
            visible: row.canOpen
            glyph: row.LayoutMirroring.enabled ? AppIcons.chevronLeft : AppIcons.chevronRight
            size: 16
            color: row.tokens.textHint
        }
    }
}
