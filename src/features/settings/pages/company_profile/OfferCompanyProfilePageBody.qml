import QtQuick
import Quorvalin

// The company profile form in one scrolling list: the six header texts (each required, checked
// only when saving), the two logos and Save.
Flickable {
    id: body

    property bool isDark: false
    property OfferCompanyProfileController controller
    // Where the content starts under the page's top bar.
    property real topInset: 0
    // function(): the page's save.
    property var saveAction: null

    readonly property alias form: form
    readonly property alias leftLogoPicker: leftPicker
    readonly property alias rightLogoPicker: rightPicker

    // The six texts in the order of the offer header; the keyboard follows what each holds.
    readonly property var fields: [
        { name: "companyName", labelKey: "offer_company_profile_company_name", keyboard: AppInputKeyboard.Text },
        { name: "address", labelKey: "offer_company_profile_address", keyboard: AppInputKeyboard.Text },
        { name: "phone", labelKey: "offer_company_profile_phone", keyboard: AppInputKeyboard.Phone },
        { name: "contactLine", labelKey: "offer_company_profile_contact_line", keyboard: AppInputKeyboard.Text },
        { name: "taxOfficeInfo", labelKey: "offer_company_profile_tax_office", keyboard: AppInputKeyboard.Text },
        { name: "jurisdictionCity", labelKey: "offer_company_profile_jurisdiction_city", keyboard: AppInputKeyboard.Text }
    ]

    function pickerOf(side) {
        return side === OfferCompanyProfileController.Left ? leftPicker : rightPicker
    }

    objectName: "offerCompanyProfilePageBody"
    contentWidth: width
    contentHeight: form.implicitHeight + topInset + 20 + 32
    boundsBehavior: Flickable.DragAndOvershootBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true

    Connections {
        target: body.controller
        // The encoding has ended, taken or refused: that side may choose again.
        function onLogoChoiceFinished(side, accepted) {
            body.pickerOf(side).finishChoice()
        }
    }

    AppForm {
        id: form
        y: body.topInset + 20
        width: body.width
        height: column.implicitHeight
        implicitHeight: column.implicitHeight

        Column {
            id: column
            width: parent.width
            spacing: 12

            SettingsGroupedSectionCard {
                objectName: "companyProfileInfoSection"
                width: parent.width
                isDark: body.isDark
                titleKey: "offer_company_profile_info_section"
                innerSpacing: 12

                Repeater {
                    model: body.fields

                    AppLabeledTextField {
                        required property var modelData

                        objectName: "companyProfileField_" + modelData.name
                        width: parent ? parent.width : 0
                        isDark: body.isDark
                        label: LabelTranslation.translate(modelData.labelKey)
                        text: body.controller ? body.controller[modelData.name] : ""
                        keyboardType: modelData.keyboard
                        textCapitalization: AppInputKeyboard.None
                        translateErrors: true
                        validator: text => body.controller.requiredField(text)
                        onChanged: text => {
                            if (body.controller)
                                body.controller[modelData.name] = text
                        }

                        // A text set from the profile leaves the caret at its end, which scrolls a
                        // long address out of a narrow field: show its start while not editing.
                        Connections {
                            target: inputItem
                            function onTextChanged() {
                                if (!inputItem.activeFocus)
                                    inputItem.cursorPosition = 0
                            }
                        }
                    }
                }
            }

            SettingsGroupedSectionCard {
                objectName: "companyProfileLogosSection"
                width: parent.width
                isDark: body.isDark
                titleKey: "offer_company_profile_logos_section"

                Grid {
                    id: logos

                    // Side by side where each box still shows the logo at a readable size.
                    readonly property bool sideBySide: width >= 520
                    readonly property real cellWidth: sideBySide ? (width - columnSpacing) / 2 : width

                    width: parent.width
                    columns: sideBySide ? 2 : 1
                    columnSpacing: 16
                    rowSpacing: 12

                    OfferCompanyLogoPicker {
                        id: leftPicker
                        objectName: "leftLogoPicker"
                        width: logos.cellWidth
                        isDark: body.isDark
                        titleKey: "offer_company_profile_left_logo"
                        previewBytes: body.controller ? body.controller.leftLogoPreview : null
                        chosenAction: bytes => body.controller.startChoosingLogo(OfferCompanyProfileController.Left, bytes, leftPicker)
                        removeAction: () => body.controller.clearLeftLogo()
                    }
                    OfferCompanyLogoPicker {
                        id: rightPicker
                        objectName: "rightLogoPicker"
                        width: logos.cellWidth
                        isDark: body.isDark
                        titleKey: "offer_company_profile_right_logo"
                        previewBytes: body.controller ? body.controller.rightLogoPreview : null
                        chosenAction: bytes => body.controller.startChoosingLogo(OfferCompanyProfileController.Right, bytes, rightPicker)
                        removeAction: () => body.controller.clearRightLogo()
                    }
                }
            }

            SettingsSaveButton {
                objectName: "companyProfileSaveButton"
                width: parent.width
                isDark: body.isDark
                enabled: body.controller ? body.controller.canSave : false
                isSaving: body.controller ? body.controller.isSaving : false
                onPressed: () => {
                    if (typeof body.saveAction === "function")
                        body.saveAction()
                }
            }
        }
    }
}
