import QtQuick
import Quorvalin

// The scrolling body of the user form: the layout the available width calls for, below the
// page's top inset. A layout that is not wide keeps to the settings column; a wide one without
// the composition chrome is centred, at most 1000 wide.
Flickable {
    id: body

    property bool isDark: false
    property UserFormController controller: null
    property var saveAction: null
    property var metrics: ({})
    property real topInset: 0
    readonly property bool mosaro: MosaroPhoneLayout.usesMosaroSubpageChrome(metrics)
    readonly property bool phoneLandscape: VededDashboardConstants.isPhoneLandscape(metrics.width || 0, metrics.height || 0)
    readonly property int layout: controller ? UserFormPageLayout.choose(width, controller.canEditPermissions, phoneLandscape, mosaro)
                                             : UserFormPageLayout.Mobile
    // One column keeps to the settings column's 720 in every chrome.
    readonly property real layoutWidth: UserFormPageLayout.isCentred(layout, mosaro)
                                        ? UserFormPageLayout.contentWidth(width, layout, mosaro)
                                        : Math.min(width, 720)
    readonly property var appForm: loader.item ? loader.item.appForm : null

    objectName: "userFormPageBody"
    contentWidth: width
    contentHeight: loader.y + loader.height + 32
    boundsBehavior: Flickable.DragAndOvershootBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true

    Loader {
        id: loader
        x: (body.width - width) / 2
        y: body.topInset + 20
        width: body.layoutWidth
        sourceComponent: {
            switch (body.layout) {
            case UserFormPageLayout.PhoneLandscape:
                return phoneLandscapeLayout
            case UserFormPageLayout.MosaroMobile:
                return mosaroMobileLayout
            case UserFormPageLayout.Wide:
                return wideLayout
            }
            return mobileLayout
        }
    }

    Component {
        id: mobileLayout
        UserFormMobileLayout {
            isDark: body.isDark
            controller: body.controller
            saveAction: body.saveAction
        }
    }
    Component {
        id: mosaroMobileLayout
        UserFormMosaroMobileLayout {
            isDark: body.isDark
            controller: body.controller
            saveAction: body.saveAction
        }
    }
    Component {
        id: wideLayout
        UserFormWideLayout {
            isDark: body.isDark
            mosaro: body.mosaro
            controller: body.controller
            saveAction: body.saveAction
        }
    }
    Component {
        id: phoneLandscapeLayout
        UserFormPhoneLandscapeLayout {
            isDark: body.isDark
            mosaro: body.mosaro
            controller: body.controller
            saveAction: body.saveAction
        }
    }
}
