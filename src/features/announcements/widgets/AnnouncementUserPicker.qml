import QtQuick
import Quorvalin

// The active users other than the sender as chips, or the muted text that there are none.
Item {
    id: picker

    property bool isDark: false
    property AnnouncementComposeInputs inputs: null
    readonly property bool empty: !inputs || inputs.userChips.length === 0

    objectName: "announcementUserPicker"
    implicitHeight: empty ? emptyText.implicitHeight : group.implicitHeight

    Text {
        id: emptyText
        objectName: "announcementUserPickerEmpty"
        width: parent.width
        visible: picker.empty
        text: LabelTranslation.translate("announcement_select_users_empty")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: MosaroColorTokens.resolve(picker.isDark).textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
    }
    AnnouncementToggleChipGroup {
        id: group
        width: parent.width
        visible: !picker.empty
        isDark: picker.isDark
        hint: LabelTranslation.translate("announcement_select_users_hint")
        chips: picker.inputs ? picker.inputs.userChips : []
    }
}
