import QtQuick
import QtQuick.Controls
import Quorvalin

// The company's volume pricing tiers: from which volume which margin and largest discount apply.
// No Save: every add, edit and delete is stored at once through the page's own controller.
SettingsMosaroSubPageHost {
    id: page

    readonly property alias pageState: pageState

    function addTier() {
        return pageState.openAdd(page, page.isDark)
    }

    function editTier(index) {
        return pageState.openEdit(page, index, page.isDark)
    }

    objectName: "parametersVolumePricingPage"
    isDark: AppSettings.isDark
    titleKey: "volume_pricing_tiers_title"
    scrollView: body
    StackView.onRemoved: pageState.markGone()
    Component.onDestruction: pageState.markGone()

    ParametersVolumePricingPageState {
        id: pageState
        view: page
    }

    SettingsSingleColumnPageBody {
        anchors.fill: parent

        ParametersVolumePricingMosaroPhoneBody {
            id: body
            anchors.fill: parent
            pageState: pageState
            isDark: page.isDark
            lang: AppSettings.numberLangCode
            topInset: page.contentTopInset
            addAction: () => page.addTier()
            editAction: index => page.editTier(index)
        }
    }
}
