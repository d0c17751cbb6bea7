import QtQuick
import Quorvalin

// One permission of the form: its label, its description below, and its switch.
AppSwitchRow {
    id: row

    property UserFormController form: null
    property int flag: 0

    objectName: "userFormPermission_" + flag
    title: LabelTranslation.translate(form.permissionLabelKey(flag))
    subtitle: LabelTranslation.translate(form.permissionDescriptionKey(flag))
    value: form.permissionFlags[flag] === true
    changeAction: on => row.form.setPermission(row.flag, on)
}
