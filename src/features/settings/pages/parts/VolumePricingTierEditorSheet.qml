import QtQuick
import QtQuick.Layouts
import Quorvalin

// Adds or edits one pricing tier: the lower volume (none for the base tier, which shows its hint
// instead), the margin and the largest discount, each checked as it is typed. Edit offers Delete
// for every tier but the base tier, and asks first.
AppFormSheetFrame {
    id: sheet

    property VolumePricingTierEditorState session: null
    readonly property bool isDark: session ? session.isDark : AppSettings.isDark
    readonly property bool submitting: session !== null && session.isSubmitting

    objectName: "volumePricingTierEditorSheet"
    title: session ? LabelTranslation.translate(session.titleKey) : ""
    actions: [
        AppLoadingPrimaryButton {
            objectName: "tierSheetConfirm"
            isDark: sheet.isDark
            text: sheet.session ? LabelTranslation.translate(sheet.session.submitKey) : ""
            iconGlyph: sheet.session && sheet.session.isAdding ? AppIcons.add : AppIcons.save
            loading: sheet.submitting
            pressAction: sheet.session && sheet.session.canConfirm ? () => sheet.session.submit(sheet) : null
        },
        AppSecondaryButton {
            objectName: "tierSheetCancel"
            expand: true
            isDark: sheet.isDark
            text: LabelTranslation.translate("cancel")
            pressAction: sheet.submitting ? null : () => AppPopupRoute.pop(sheet)
        }
    ]
    extraButton: AppDestructiveSecondaryButton {
        objectName: "tierSheetDelete"
        visible: sheet.session !== null && sheet.session.hasDeleteAction
        isDark: sheet.isDark
        iconGlyph: AppIcons.trash
        text: LabelTranslation.translate("delete_volume_pricing_tier")
        pressAction: sheet.submitting ? null : () => sheet.session.requestDelete(sheet)
    }

    Text {
        objectName: "tierSheetBaseHint"
        Layout.fillWidth: true
        visible: sheet.session !== null && sheet.session.isBaseTier
        text: LabelTranslation.translate("volume_pricing_tier_base_hint")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: MosaroColorTokens.resolve(sheet.isDark).textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
    }
    AppLabeledTextField {
        objectName: "tierSheetMinVolume"
        Layout.fillWidth: true
        visible: sheet.session !== null && !sheet.session.isBaseTier
        isDark: sheet.isDark
        label: LabelTranslation.translate("volume_pricing_tier_min_volume_label")
        text: sheet.session ? sheet.session.minVolumeText : ""
        suffixText: " m³"
        keyboardType: AppInputKeyboard.DecimalNumber
        textAlign: TextInput.AlignRight
        autocorrect: false
        readOnly: sheet.submitting
        translateErrors: true
        errorText: sheet.session ? sheet.session.minVolumeError : ""
        onChanged: text => { if (sheet.session) sheet.session.minVolumeText = text }
    }
    Text {
        Layout.fillWidth: true
        Layout.topMargin: 6
        visible: sheet.session !== null && !sheet.session.isBaseTier
        text: LabelTranslation.translate("volume_pricing_tier_add_hint")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: MosaroColorTokens.resolve(sheet.isDark).textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
    }
    AppLabeledTextField {
        objectName: "tierSheetMargin"
        Layout.fillWidth: true
        Layout.topMargin: 16
        isDark: sheet.isDark
        label: LabelTranslation.translate("volume_pricing_tier_margin_label")
        text: sheet.session ? sheet.session.marginText : ""
        suffixText: sheet.session ? sheet.session.percentSuffix : "%"
        keyboardType: AppInputKeyboard.DecimalNumber
        textAlign: TextInput.AlignRight
        autocorrect: false
        readOnly: sheet.submitting
        translateErrors: true
        errorText: sheet.session ? sheet.session.marginError : ""
        onChanged: text => { if (sheet.session) sheet.session.marginText = text }
    }
    AppLabeledTextField {
        objectName: "tierSheetDiscount"
        Layout.fillWidth: true
        Layout.topMargin: 16
        isDark: sheet.isDark
        label: LabelTranslation.translate("volume_pricing_tier_max_discount_label")
        text: sheet.session ? sheet.session.discountText : ""
        suffixText: sheet.session ? sheet.session.percentSuffix : "%"
        keyboardType: AppInputKeyboard.DecimalNumber
        textAlign: TextInput.AlignRight
        autocorrect: false
        readOnly: sheet.submitting
        translateErrors: true
        errorText: sheet.session ? sheet.session.discountError : ""
        onChanged: text => { if (sheet.session) sheet.session.discountText = text }
        onSubmitted: if (sheet.session) sheet.session.submit(sheet)
    }
}
