import QtQuick
import Quorvalin

// The account-access switch: asks before it changes anything and stays disabled while a change
// runs; a refused change leaves it where it was.
AppSwitchRow {
    id: row

    property UserFormController form: null

    objectName: "userFormActivationSwitch"
    title: LabelTranslation.translate("user_activation_active")
    subtitle: LabelTranslation.translate("user_activation_active_desc")
    value: form.isActive
    changeAction: form.isUpdatingActivation ? null : on => row.form.changeActivation(on)
}
