import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

TestCase {
    id: testCase
    name: "AppSettings"

    // Bindings, as screens read the two values.
    property bool dark: AppSettings.isDark
    property string numberLanguage: AppSettings.numberLangCode

    function init() {
        AppSettings.themeMode = AppSettings.System
        AppSettingsDriver.setSystemDark(false)
        AppSettingsDriver.setDeviceLocaleName("en_US")
        AppSettings.locale = Qt.locale("en")
    }

    function test_isDarkFollowsTheThemeSetter() {
        compare(testCase.dark, false)
        AppSettings.themeMode = AppSettings.Dark
        compare(AppSettings.isDark, true)
        compare(testCase.dark, true)
        AppSettings.themeMode = AppSettings.Light
        compare(testCase.dark, false)
    }

    function test_isDarkFollowsTheDesktopOnlyInSystemMode() {
        AppSettingsDriver.setSystemDark(true)
        compare(testCase.dark, true)
        AppSettings.themeMode = AppSettings.Light
        compare(testCase.dark, false)
        AppSettingsDriver.setSystemDark(false)
        AppSettingsDriver.setSystemDark(true)
        compare(testCase.dark, false)
        AppSettings.themeMode = AppSettings.System
        compare(testCase.dark, true)
    }

    function test_numberLanguageFollowsTheDeviceLocaleNotTheInterfaceLanguage() {
        compare(testCase.numberLanguage, "en")
        AppSettings.locale = Qt.locale("tr_TR")
        compare(AppSettings.locale.name, "tr_TR")
        compare(testCase.numberLanguage, "en")
        AppSettingsDriver.setDeviceLocaleName("fr_CH")
        compare(testCase.numberLanguage, "de")
        AppSettingsDriver.setDeviceLocaleName("en_TR")
        compare(testCase.numberLanguage, "tr")
        compare(AppSettings.deviceLocaleName, "en_TR")
    }
}
