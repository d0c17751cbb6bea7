import QtQuick
import QtQuick.Layouts
import Quorvalin

// Why a template could not be stored: the error title, the failure's text and Close.
AppDialog {
    id: failure

    property string messageKey

    objectName: "configuratorTemplateFailureDialog"
    title: LabelTranslation.translate("error_dialog_title")
    message: LabelTranslation.translate(messageKey)
    actions: [
        AppPrimaryButton {
            objectName: "configuratorTemplateFailureClose"
            isDark: failure.isDark
            text: LabelTranslation.translate("error_dialog_close")
            pressAction: function () { failure.closeWith(true) }
        }
    ]
}
