import QtQuick
import QtQuick.Controls
import Quorvalin

// The company's accepted payment types with their price adjustments, in the order offers list
// them. No Save: every add, edit, delete and move is stored at once.
SettingsMosaroSubPageHost {
    id: page

    readonly property alias pageState: pageState

    function addPaymentType() {
        return pageState.openAdd(page, page.isDark)
    }

    function editPaymentType(index) {
        return pageState.openEdit(page, index, page.isDark)
    }

    objectName: "parametersPaymentTypesPage"
    isDark: AppSettings.isDark
    titleKey: "payment_types_title"
    scrollView: body
    StackView.onRemoved: pageState.markGone()
    Component.onDestruction: pageState.markGone()

    ParametersPaymentTypesPageState {
        id: pageState
        view: page
    }

    SettingsSingleColumnPageBody {
        anchors.fill: parent

        ParametersPaymentTypesMosaroPhoneBody {
            id: body
            anchors.fill: parent
            pageState: pageState
            isDark: page.isDark
            topInset: page.contentTopInset
            addAction: () => page.addPaymentType()
            editAction: index => page.editPaymentType(index)
        }
    }
}
