import QtQuick
import Quorvalin

// The composition presentation of the account-access switch.
Column {
    id: section

    property bool isDark: false
    property UserFormController form: null

    objectName: "userFormActivationCard"

    MosaroSectionLabel {
        width: parent.width
        isDark: section.isDark
        text: LabelTranslation.translateTitleCase("user_activation_title")
    }
    MosaroCard {
        width: parent.width
        isDark: section.isDark

        UserFormActivationSwitchRow {
            width: parent.width
            isDark: section.isDark
            form: section.form
        }
    }
}
