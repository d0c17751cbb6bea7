import QtQuick
import Quorvalin

// The plain presentation of the account-access switch.
UserFormSectionCard {
    id: card

    property UserFormController form: null

    objectName: "userFormActivationCard"
    titleKey: "user_activation_title"

    UserFormActivationSwitchRow {
        width: parent.width
        isDark: card.isDark
        form: card.form
    }
}
