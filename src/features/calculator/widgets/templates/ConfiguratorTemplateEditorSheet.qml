import QtQuick
import QtQuick.Layouts
import Quorvalin

// The editor of one template: the layout's summary (it is shown, not edited) and the
// description; Cancel, and the submit button while something would change.
AppFormSheetFrame {
    id: editor

    property ConfiguratorTemplateEditorSession session: null
    property bool isDark: AppSettings.isDark
    readonly property bool submitting: session !== null && session.isSubmitting

    objectName: "configuratorTemplateEditor"
    title: session ? session.title : ""
    actions: [
        AppSecondaryButton {
            objectName: "configuratorTemplateCancelButton"
            expand: true
            isDark: editor.isDark
            enabled: !editor.submitting
            text: LabelTranslation.translate("cancel")
            pressAction: editor.submitting ? null : function () { AppPopupRoute.pop(editor) }
        },
        AppLoadingPrimaryButton {
            objectName: "configuratorTemplateSubmitButton"
            isDark: editor.isDark
            text: editor.session ? editor.session.submitLabel : ""
            iconGlyph: editor.session && editor.session.submitLabel === LabelTranslation.translate("add") ? AppIcons.add : AppIcons.save
            loading: editor.submitting
            pressAction: editor.session && editor.session.hasChanges ? function () { editor.session.submit(editor) } : null
        }
    ]

    ConfiguratorTemplateGeometrySummary {
        Layout.fillWidth: true
        isDark: editor.isDark
        aFull: editor.session ? editor.session.aFull : 0
        aHalf: editor.session ? editor.session.aHalf : false
        bFull: editor.session ? editor.session.bFull : 0
        bHalf: editor.session ? editor.session.bHalf : false
        hFull: editor.session ? editor.session.hFull : 0
        hHalf: editor.session ? editor.session.hHalf : false
        volumeText: editor.session && editor.session.hasDraft
                    ? ConfiguratorTemplateDisplay.volumeNumber(AppSettings.numberLangCode, editor.session.volumeM3) : "—"
    }
    Item { Layout.preferredHeight: 8 }
    AppLabeledTextField {
        id: descriptionField
        objectName: "configuratorTemplateDescriptionField"
        Layout.fillWidth: true
        isDark: editor.isDark
        label: LabelTranslation.translateUpper("configurator_template_description")
        maxLength: editor.session ? editor.session.maxDescriptionLength : 80
        textCapitalization: AppInputKeyboard.Words
        readOnly: editor.submitting
        Component.onCompleted: text = editor.session ? editor.session.description : ""
        onTextChanged: if (editor.session) editor.session.description = text
    }
    // The session holds the description: a change made there shows in the field.
    Connections {
        target: editor.session
        function onDescriptionChanged() {
            if (descriptionField.text !== editor.session.description)
                descriptionField.text = editor.session.description
        }
    }
}
