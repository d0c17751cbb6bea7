import QtQuick
import QtQuick.Controls
import Quorvalin

// The company's production stages in pipeline order. No Save: every add, edit, delete and move
// is stored at once; orders keep their own copy of the stages.
SettingsMosaroSubPageHost {
    id: page

    readonly property alias pageState: pageState

    function addStage() {
        return pageState.openAdd(page, page.isDark)
    }

    function editStage(index) {
        return pageState.openEdit(page, index, page.isDark)
    }

    objectName: "parametersProductionStagesPage"
    isDark: AppSettings.isDark
    titleKey: "production_stages_title"
    scrollView: body
    StackView.onRemoved: pageState.markGone()
    Component.onDestruction: pageState.markGone()

    ParametersProductionStagesPageState {
        id: pageState
        view: page
    }

    SettingsSingleColumnPageBody {
        anchors.fill: parent

        ParametersProductionStagesMosaroPhoneBody {
            id: body
            anchors.fill: parent
            pageState: pageState
            isDark: page.isDark
            topInset: page.contentTopInset
            addAction: () => page.addStage()
            editAction: index => page.editStage(index)
        }
    }
}
