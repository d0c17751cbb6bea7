import QtQuick
import Quorvalin

// The plain presentation of the member's information: the photo, then the fields, on one card.
UserFormSectionCard {
    id: card

    property UserFormController form: null

    titleKey: "user_info_title"

    UserFormPhotoBlock {
        width: parent.width
        isDark: card.isDark
        form: card.form
        diameter: 96
    }
    UserFormInputGroup {
        width: parent.width
        isDark: card.isDark
        form: card.form
    }
}
