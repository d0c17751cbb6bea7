import QtQuick
import Quorvalin

// The hub's scrolling body: module dimensions, the VAT and exchange rates with the Save button,
// and the pricing and production shortcuts, 12 apart, in one form.
Flickable {
    id: body

    property bool isDark: false
    property ParametersController controller: null
    property ParametersPageState pageState: null
    property bool canSave: false
    property bool isSaving: false
    // function(): the page's save.
    property var saveAction: null
    property real topInset: 0
    readonly property alias form: form
    // The number language of the texts, taken when the body is built and followed afterwards.
    readonly property string numberLang: controller ? controller.fieldNumberLang : AppSettings.numberLangCode

    objectName: "parametersHubBody"
    contentWidth: width
    contentHeight: form.implicitHeight + topInset + 20 + 32
    boundsBehavior: Flickable.DragAndOvershootBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true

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

            ParametersHubModuleDimensionsSection {
                width: parent.width
                isDark: body.isDark
                controller: body.controller
                pageState: body.pageState
                numberLang: body.numberLang
            }
            ParametersHubRatesSection {
                width: parent.width
                isDark: body.isDark
                controller: body.controller
                pageState: body.pageState
                numberLang: body.numberLang
                canSave: body.canSave
                isSaving: body.isSaving
                saveAction: body.saveAction
            }
            ParametersHubPriceProductionSection {
                width: parent.width
                isDark: body.isDark
                pageState: body.pageState
            }
        }
    }
}
