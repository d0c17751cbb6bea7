import QtQuick
import Quorvalin

// Why the order is revised: the reason picker, the note and, under it, the note's error.
Column {
    id: root

    property bool isDark: false
    property OrderRevisionSalesSetupPageState pageState
    readonly property string errorKey: pageState ? pageState.noteError : ""

    function reasonLabel(value) {
        return LabelTranslation.translate("order_revision_reason_" + value)
    }

    spacing: 12

    OfferDetailSectionTitle {
        width: root.width
        isDark: root.isDark
        titleKey: "order_revision_reason_label"
        bottomPadding: 0
    }
    AppEnumPickerField {
        objectName: "orderRevisionReasonField"
        width: root.width
        isDark: root.isDark
        label: LabelTranslation.translate("order_revision_reason_label")
        options: root.pageState ? root.pageState.reasonValues : []
        value: root.pageState ? root.pageState.reason : ""
        labelOf: value => root.reasonLabel(value)
        changeAction: chosen => { if (root.pageState) root.pageState.reason = chosen }
    }
    Column {
        width: root.width

        AppTextArea {
            id: noteArea
            objectName: "orderRevisionNoteField"
            width: parent.width
            isDark: root.isDark
            label: LabelTranslation.translate("order_revision_reason_note_label")
            hint: LabelTranslation.translate("order_revision_reason_note_hint")
            textCapitalization: AppInputKeyboard.Sentences
            maxLength: root.pageState ? root.pageState.noteMaxLength : 9999
            minLines: 4
            text: root.pageState ? root.pageState.note : ""
            onTextChanged: { if (root.pageState) root.pageState.note = text }
        }
        Text {
            objectName: "orderRevisionNoteError"
            visible: root.errorKey.length > 0
            width: parent.width
            topPadding: 6
            text: root.errorKey.length > 0 ? LabelTranslation.translate(root.errorKey) : ""
            wrapMode: Text.Wrap
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
            font.capitalization: Font.MixedCase
            color: AppInputTheme.resolve(root.isDark).errorColor
        }
    }
}
