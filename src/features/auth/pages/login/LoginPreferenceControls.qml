import QtQuick
import Quorvalin

// The language and theme choices before signing in. Centred 12 apart (in the brand column), or
// language at the start edge and theme at the end edge (in the top toolbar).
Item {
    id: root

    property bool isDark: false
    property bool centered: false

    readonly property string languageCode: AppSettings.locale.name.split("_")[0]
    readonly property var themeModes: [AppSettings.System, AppSettings.Light, AppSettings.Dark]

    function themeIcon(mode) {
        if (mode === AppSettings.Light)
            return AppIcons.themeLight
        if (mode === AppSettings.Dark)
            return AppIcons.themeDark
        return AppIcons.themeSystem
    }
    function themeLabel(mode) {
        if (mode === AppSettings.Light)
            return LabelTranslation.translate("theme_light")
        if (mode === AppSettings.Dark)
            return LabelTranslation.translate("theme_dark")
        return LabelTranslation.translate("theme_system")
    }

    implicitWidth: centered ? language.width + 12 + theme.width : language.width + theme.width
    implicitHeight: Math.max(language.height, theme.height)

    AppIconPopupMenuButton {
        id: language
        objectName: "loginLanguageButton"
        x: root.centered ? (root.width - root.implicitWidth) / 2 : 0
        isDark: root.isDark
        tooltipText: LabelTranslation.translate("app_language")
        shortText: LoginConstants.languageButtonLabelFor(root.languageCode)
        options: LoginConstants.languageCodes()
        selectedOption: root.languageCode
        optionLabel: function (code) { return LoginConstants.languageMenuLabelFor(code) }
        selectAction: function (code) { AppSettings.locale = Qt.locale(code) }
    }

    AppIconPopupMenuButton {
        id: theme
        objectName: "loginThemeButton"
        x: root.centered ? language.x + language.width + 12 : root.width - width
        isDark: root.isDark
        tooltipText: LabelTranslation.translate("is_dark_theme")
        iconGlyph: root.themeIcon(AppSettings.themeMode)
        options: root.themeModes
        selectedOption: AppSettings.themeMode
        optionLabel: function (mode) { return root.themeLabel(mode) }
        selectAction: function (mode) { AppSettings.themeMode = mode }
    }
}
