import QtQuick
import QtQuick.Layouts
import Quorvalin

// The rejection form: the title, the question, the reason and its message, then Reject and
// Cancel. Reject closes the panel with the trimmed reason, or asks for one; an edit clears the
// message. Shown as it is in the kit dialog, and inside OrderRejectConfirmSheet in a sheet. The
// texts are an order's unless a caller (a revision's rejection) names its own.
Item {
    id: body

    property bool isDark: AppSettings.isDark
    property real margin: 0
    property string validationMessage
    property string titleKey: "order_reject_title"
    property string messageKey: "order_reject_confirm"
    property string reasonLabelKey: "order_reject_reason_label"
    property string submitKey: "order_reject_action"

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    objectName: "orderRejectBody"
    implicitWidth: 360
    implicitHeight: column.implicitHeight + 2 * margin

    function submit() {
        const reason = reasonField.text.trim()
        if (reason.length === 0) {
            validationMessage = LabelTranslation.translate("order_reject_reason_required")
            return
        }
        AppPopupRoute.pop(body, reason)
    }

    ColumnLayout {
        id: column
        x: body.margin
        y: body.margin
        width: body.width - 2 * body.margin
        spacing: 0

        Text {
            objectName: "orderRejectTitle"
            Layout.fillWidth: true
            text: LabelTranslation.translate(body.titleKey)
            wrapMode: Text.WordWrap
            font.family: body.kit.typography.sm.family
            font.pixelSize: body.kit.typography.sm.size
            font.weight: Font.DemiBold
            font.capitalization: Font.MixedCase
            lineHeight: 1.5
            color: body.kit.colors.foreground
        }
        Text {
            objectName: "orderRejectMessage"
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: LabelTranslation.translate(body.messageKey)
            wrapMode: Text.WordWrap
            font.family: body.kit.typography.sm.family
            font.pixelSize: body.kit.typography.sm.size
            color: body.kit.colors.mutedForeground
        }
        AppTextArea {
            id: reasonField
            objectName: "orderRejectReasonField"
            Layout.fillWidth: true
            Layout.topMargin: 16
            isDark: body.isDark
            label: LabelTranslation.translate(body.reasonLabelKey)
            hint: LabelTranslation.translate("order_reject_reason_hint")
            textCapitalization: AppInputKeyboard.Sentences
            maxLength: OrderDetailSheets.maxTextLength
            minLines: 4
            onTextChanged: {
                if (body.validationMessage.length > 0)
                    body.validationMessage = ""
            }
        }
        Text {
            objectName: "orderRejectValidationMessage"
            visible: body.validationMessage.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 6
            text: body.validationMessage
            wrapMode: Text.WordWrap
            font.family: body.kit.typography.sm.family
            font.pixelSize: 12
            color: body.kit.colors.destructive
        }
        AppDestructiveSecondaryButton {
            objectName: "orderRejectSubmitButton"
            Layout.topMargin: 20
            isDark: body.isDark
            text: LabelTranslation.translate(body.submitKey)
            pressAction: () => body.submit()
        }
        AppSecondaryButton {
            objectName: "orderRejectCancelButton"
            expand: true
            Layout.fillWidth: true
            Layout.topMargin: 8
            isDark: body.isDark
            text: LabelTranslation.translate("cancel")
            pressAction: () => AppPopupRoute.pop(body)
        }
    }
}
