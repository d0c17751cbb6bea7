import QtQuick
import Quorvalin

// The settings tab's root page: "Settings" over the menu, inset 12 on both sides.
MosaroPhoneTabScaffold {
    id: phone

    property SettingsPageState state: null
    property var rowAction: null
    readonly property alias menu: body

    objectName: "settingsMosaroPhoneTabPage"
    title: LabelTranslation.translate("settings_title")
    scrollView: body

    SettingsMosaroPageBody {
        id: body
        x: 12
        width: Math.max(0, phone.width - 24)
        height: phone.height
        isDark: phone.isDark
        state: phone.state
        topInset: phone.contentTopInset
        rowAction: phone.rowAction
    }
}
