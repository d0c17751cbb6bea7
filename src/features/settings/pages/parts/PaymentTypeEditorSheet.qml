import QtQuick
import QtQuick.Layouts
import Quorvalin

// Adds or edits one payment type: its label (at most 50 characters) and its price adjustment,
// typed as digits with the sign on the toggle at the field's start ("-" typed first sets it).
// Confirm is enabled for a label that is not blank and, when editing, for a change; Edit offers
// Delete, which asks first.
AppFormSheetFrame {
    id: sheet

    property PaymentTypeEditorState session: null
    readonly property bool isDark: session ? session.isDark : AppSettings.isDark
    readonly property bool submitting: session !== null && session.isSubmitting
    readonly property var colors: MosaroColorTokens.resolve(isDark)

    objectName: "paymentTypeEditorSheet"
    title: session ? LabelTranslation.translate(session.titleKey) : ""
    actions: [
        AppLoadingPrimaryButton {
            objectName: "paymentSheetConfirm"
            isDark: sheet.isDark
            text: sheet.session ? LabelTranslation.translate(sheet.session.submitKey) : ""
            iconGlyph: sheet.session && sheet.session.isAdding ? AppIcons.add : AppIcons.save
            loading: sheet.submitting
            pressAction: sheet.session && sheet.session.canConfirm ? () => sheet.session.submit(sheet) : null
        },
        AppSecondaryButton {
            objectName: "paymentSheetCancel"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translate("cancel")
            pressAction: sheet.submitting ? null : () => AppPopupRoute.pop(sheet)
        }
    ]
    extraButton: AppDestructiveSecondaryButton {
        objectName: "paymentSheetDelete"
        visible: sheet.session !== null && sheet.session.hasDeleteAction
        isDark: sheet.isDark
        iconGlyph: AppIcons.trash
        text: LabelTranslation.translate("delete_payment_type")
        pressAction: sheet.submitting ? null : () => sheet.session.requestDelete(sheet)
    }

    AppLabeledTextField {
        objectName: "paymentSheetLabel"
        Layout.fillWidth: true
        isDark: sheet.isDark
        label: LabelTranslation.translate("payment_type_label")
        hint: LabelTranslation.translate("enter_payment_type")
        text: sheet.session ? sheet.session.label : ""
        maxLength: sheet.session ? sheet.session.maxLabelLength : 50
        textCapitalization: AppInputKeyboard.Words
        readOnly: sheet.submitting
        onChanged: text => { if (sheet.session) sheet.session.label = text }
    }
    AppLabeledTextField {
        id: adjustmentField
        objectName: "paymentSheetAdjustment"
        Layout.fillWidth: true
        Layout.topMargin: 16
        isDark: sheet.isDark
        label: LabelTranslation.translate("payment_type_adjustment_percent_label")
        hint: LabelTranslation.translate("payment_type_adjustment_percent_hint")
        text: sheet.session ? sheet.session.adjustmentText : ""
        keyboardType: AppInputKeyboard.DecimalNumber
        autocorrect: false
        readOnly: sheet.submitting
        inputFormatters: [
            SignedLocaleDecimalInputFormatter {
                decimalSeparator: sheet.session ? sheet.session.decimalSeparator : "."
            }
        ]
        prefixLeading: Component {
            Rectangle {
                id: toggle
                objectName: "paymentSheetSignToggle"
                readonly property bool enabledToggle: !sheet.submitting
                implicitWidth: 36
                implicitHeight: 36
                radius: 8
                color: sheet.colors.surfaceMuted
                opacity: enabledToggle ? 1 : 0.5
                Accessible.role: Accessible.Button
                Accessible.name: signText.text
                Accessible.onPressAction: if (enabledToggle && sheet.session) sheet.session.toggleAdjustmentSign()

                Text {
                    id: signText
                    objectName: "paymentSheetSignText"
                    anchors.centerIn: parent
                    text: sheet.session && sheet.session.isAdjustmentNegative ? "−" : "+"
                    color: sheet.colors.textPrimary
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                }
                AppItemRipple {
                    anchors.fill: parent
                    enabled: toggle.enabledToggle
                    visible: toggle.enabledToggle
                    isDark: sheet.isDark
                    cornerRadius: 8
                    foreground: sheet.colors.textPrimary
                }
                TapHandler {
                    objectName: "paymentSheetSignTap"
                    enabled: toggle.enabledToggle
                    onTapped: if (sheet.session) sheet.session.toggleAdjustmentSign()
                }
            }
        }
        onChanged: text => {
            if (!sheet.session)
                return
            const caret = inputItem.cursorPosition
            sheet.session.adjustmentText = text
            // A leading "-" went into the toggle: the caret keeps its place among the digits.
            if (inputItem.text !== text)
                inputItem.cursorPosition = Math.max(0, Math.min(caret - 1, inputItem.text.length))
        }
    }
    Text {
        Layout.fillWidth: true
        Layout.topMargin: 16
        text: LabelTranslation.translate("payment_type_adjustment_percent_helper")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: sheet.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
    }
}
