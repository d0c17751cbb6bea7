import QtQuick
import QtQuick.Layouts
import Quorvalin

// "Try Again": the primary button with a retry icon, or, where wanted, the small spinner while
// a check runs. Disabled while checking.
Item {
    id: retry

    property bool isDark: false
    property bool checking: false
    property var retryAction: null
    property bool showIndicatorWhileChecking: false

    readonly property bool showsIndicator: showIndicatorWhileChecking && checking

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    AppPrimaryButton {
        id: button
        objectName: "connectivityRetryButton"
        anchors.fill: parent
        visible: !retry.showsIndicator
        isDark: retry.isDark
        text: LabelTranslation.translate("connectivity_retry_button")
        iconGlyph: AppIcons.retry
        pressAction: retry.checking ? null : retry.retryAction
    }

    ConnectivityRetryIndicator {
        objectName: "connectivityRetryIndicator"
        anchors.centerIn: parent
        visible: retry.showsIndicator
        isDark: retry.isDark
    }
}
