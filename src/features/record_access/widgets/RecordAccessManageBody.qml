import QtQuick
import QtQuick.Layouts
import Quorvalin

// The grant list of the record access sheet: the title; a spinner while the members load, then
// the creator's row and one removable row per granted member, or the empty text; then Add User,
// Save and Cancel.
AppFormSheetFrame {
    id: body

    property RecordAccessSheetSession session: null
    property bool isDark: AppSettings.isDark
    // function(userId, name)
    property var revokeAction: null
    // function() each
    property var addUserAction: null
    property var saveAction: null
    property var cancelAction: null

    readonly property bool loading: !session || session.loading
    readonly property bool saving: session !== null && session.saving

    objectName: "recordAccessManageBody"
    title: LabelTranslation.translate("record_access_sheet_title")
    actions: [
        AppSecondaryButton {
            objectName: "recordAccessAddUserButton"
            expand: true
            isDark: body.isDark
            text: LabelTranslation.translate("record_access_add_user")
            iconGlyph: AppIcons.accountPlus
            pressAction: body.session && body.session.canAddUser ? body.addUserAction : null
        },
        AppLoadingPrimaryButton {
            objectName: "recordAccessSaveButton"
            isDark: body.isDark
            text: LabelTranslation.translate("save")
            iconGlyph: AppIcons.save
            loading: body.saving
            pressAction: body.saveAction
        },
        AppSecondaryButton {
            objectName: "recordAccessCancelButton"
            expand: true
            isDark: body.isDark
            text: LabelTranslation.translate("cancel")
            pressAction: body.saving ? null : body.cancelAction
        }
    ]

    Item {
        objectName: "recordAccessLoading"
        visible: body.loading
        Layout.fillWidth: true
        implicitHeight: 64

        AppCircularProgress {
            anchors.centerIn: parent
            size: 24
            strokeWidth: 2.5
            color: body.kit.colors.primary
        }
    }

    AppKitItemGroup {
        objectName: "recordAccessUserList"
        visible: !body.loading && !body.session.showsEmptyText
        Layout.fillWidth: true
        isDark: body.isDark
        framed: true

        RecordAccessUserRow {
            objectName: "recordAccessCreatorRow"
            visible: body.session !== null && body.session.hasCreator
            width: parent.width
            isDark: body.isDark
            name: body.session !== null && body.session.hasCreator ? body.session.creatorRow.name : ""
            label: LabelTranslation.translate("record_access_creator_label")
        }
        Repeater {
            model: body.session ? body.session.grantedRows : []

            RecordAccessUserRow {
                required property var modelData

                objectName: "recordAccessGrantedRow"
                width: parent.width
                isDark: body.isDark
                name: modelData.name
                label: LabelTranslation.translate("record_access_granted_label")
                removeAction: function () {
                    if (typeof body.revokeAction === "function")
                        body.revokeAction(modelData.id, modelData.name)
                }
            }
        }
    }

    Text {
        objectName: "recordAccessEmptyText"
        visible: !body.loading && body.session.showsEmptyText
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        text: LabelTranslation.translate("record_access_empty")
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        font.family: body.kit.typography.sm.family
        font.pixelSize: body.kit.typography.sm.size
        color: body.kit.colors.mutedForeground
    }
}
