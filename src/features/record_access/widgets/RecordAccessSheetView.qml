import QtQuick
import Quorvalin

// The record access sheet's content, made once per opening by RecordAccessSheet.present: the
// grant list, or the member picker while the session's mode asks for it. The buttons act on
// the session; Save and Remove go through RecordAccessSheet, which checks after each wait that
// this sheet is still shown.
Item {
    id: sheet

    required property RecordAccessSheetSession session
    readonly property bool picking: session !== null && session.mode === RecordAccessSheetMode.PickUser
    readonly property Item shownBody: picking ? picker : manage

    objectName: "recordAccessSheet"
    implicitWidth: shownBody.implicitWidth
    implicitHeight: shownBody.implicitHeight

    Component.onCompleted: {
        if (session)
            session.ensureLoaded()
    }
    onSessionChanged: {
        if (session)
            session.ensureLoaded()
    }

    RecordAccessManageBody {
        id: manage
        anchors.fill: parent
        visible: !sheet.picking
        session: sheet.session
        addUserAction: () => sheet.session.openUserPicker()
        saveAction: () => RecordAccessSheet.save(sheet.session, sheet)
        cancelAction: () => AppPopupRoute.pop(sheet)
        revokeAction: (userId, name) => RecordAccessSheet.confirmRevoke(sheet.session, sheet, userId, name)
    }

    RecordAccessUserPickerSheet {
        id: picker
        anchors.fill: parent
        visible: sheet.picking
        session: sheet.session
        pickAction: (userId) => {
            sheet.session.grantUser(userId)
            sheet.session.closeUserPicker()
        }
        cancelAction: () => sheet.session.closeUserPicker()
    }
}
