import QtQuick
import QtQuick.Controls
import Quorvalin

// The bill of materials and cost of the tank in the configurator when the page opened. Who may
// not see costs gets a short refusal instead, and nothing is computed for them.
MosaroNestedPageHost {
    id: page

    objectName: "bomAndCostPage"
    isDark: AppSettings.isDark
    title: LabelTranslation.translate("bom_title")
    metrics: ({ width: page.width, height: page.height })
    bodyInsets: ({ left: 12, right: 12 })
    scrollView: body.item && body.item.flickable ? body.item.flickable : null
    backAction: () => {
        if (page.StackView.view)
            page.StackView.view.pop()
    }

    readonly property alias model: pageModel

    BomAndCostPageModel {
        id: pageModel
    }

    Loader {
        id: body
        anchors.fill: parent
        sourceComponent: pageModel.canView ? bomBody : refusal
    }

    Component {
        id: bomBody
        BomMosaroBody {
            isDark: page.isDark
            model: pageModel
            showTotals: true
            topInset: page.contentTopInset
        }
    }

    Component {
        id: refusal
        Item {
            DashboardEmptyState {
                objectName: "bomAccessDenied"
                x: 0
                y: page.contentTopInset
                width: parent.width
                isDark: page.isDark
                icon: AppIcons.lock
                titleKey: "bom_access_denied_title"
                messageKey: "bom_access_denied_message"
            }
        }
    }
}
