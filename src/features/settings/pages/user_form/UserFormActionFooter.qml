import QtQuick
import Quorvalin

// The form's Save: pressable only while Save is enabled and no save runs. In the composition
// presentation a new member's button reads "Add User".
SettingsSaveButton {
    id: footer

    property UserFormController form: null
    property var saveAction: null

    objectName: "userFormSaveButton"
    enabled: form.isSaveEnabled
    isSaving: form.isSaving
    mosaroLabelKey: form.isNewUser ? "add_user" : "save"
    onPressed: () => footer.saveAction()
}
