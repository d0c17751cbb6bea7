import QtQuick
import QtQuick.Controls
import Quorvalin

// A page of unit prices (raw materials, services): the guard, the sub-page frame, the price rows
// of its controller with anything the page puts above them, and Save. Leaving with valid unsaved
// edits asks; invalid edits are dropped without a question.
SettingsUnsavedChangesGuard {
    id: page

    // A RawMaterialsController or ServicesController.
    property QtObject controller: null
    property string titleKey
    // Above the rows (the raw materials page's link to the sheet thicknesses).
    property alias header: headerSlot.data
    readonly property bool isDark: AppSettings.isDark
    readonly property alias list: priceList
    readonly property alias host: host

    hasUnsavedChanges: controller ? controller.hasUnsavedPrices : false
    onSave: () => page.controller.startSaving()
    Component.onDestruction: {
        if (controller)
            controller.markGone()
    }
    StackView.onRemoved: {
        if (controller)
            controller.markGone()
    }

    Connections {
        target: page.controller
        function onValidationFailed() {
            AppFormStateValidation.validateWithFeedback(form)
        }
    }

    SettingsMosaroSubPageHost {
        id: host
        anchors.fill: parent
        isDark: page.isDark
        titleKey: page.titleKey
        guard: page
        scrollView: scroll

        SettingsSingleColumnPageBody {
            anchors.fill: parent

            Flickable {
                id: scroll
                anchors.fill: parent
                contentWidth: width
                contentHeight: form.implicitHeight + host.contentTopInset + 20 + 32
                boundsBehavior: Flickable.DragAndOvershootBounds
                flickableDirection: Flickable.VerticalFlick
                clip: true

                AppForm {
                    id: form
                    y: host.contentTopInset + 20
                    width: scroll.width
                    height: column.implicitHeight
                    implicitHeight: column.implicitHeight

                    Column {
                        id: column
                        width: parent.width
                        spacing: 12

                        Column {
                            id: headerSlot
                            width: parent.width
                            visible: children.length > 0
                        }
                        PriceParametersMosaroList {
                            id: priceList
                            width: parent.width
                            isDark: page.isDark
                            parameters: page.controller ? page.controller.parameters : []
                            changeAction: (key, value, code, isValid) => page.controller.updateParameter(key, value, code, isValid)
                        }
                        SettingsSaveButton {
                            objectName: "priceParametersSaveButton"
                            width: parent.width
                            isDark: page.isDark
                            enabled: page.controller ? page.controller.canSavePrices : false
                            isSaving: page.controller ? page.controller.isSaving : false
                            onPressed: () => page.controller.startSaving()
                        }
                    }
                }
            }
        }
    }
}
