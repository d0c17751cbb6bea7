import QtQuick
import QtTest
import Quorvalin

TestCase {
    id: testCase
    name: "ConfiguratorShareThemeScope"
    when: windowShown

    Item {
        id: screenCard
        readonly property bool dark: ConfiguratorShareThemeScope.isDark
    }

    ConfiguratorShareThemeScope {
        Item {
            Item {
                id: sharedCard
                readonly property bool dark: ConfiguratorShareThemeScope.isDark
            }
        }
    }

    Component {
        id: looseCard
        Item { readonly property bool dark: ConfiguratorShareThemeScope.isDark }
    }

    ConfiguratorShareThemeScope { id: laterScope }

    function cleanup() {
        AppSettings.themeMode = AppSettings.System
    }

    function test_cardsInsideTheScopeStayLightWhileTheScreenFollowsDarkMode() {
        AppSettings.themeMode = AppSettings.Dark
        compare(screenCard.dark, true)
        compare(sharedCard.dark, false)
        AppSettings.themeMode = AppSettings.Light
        compare(screenCard.dark, false)
        compare(sharedCard.dark, false)
    }

    function test_aCardMovedIntoTheScopeTurnsLight() {
        AppSettings.themeMode = AppSettings.Dark
        const card = createTemporaryObject(looseCard, testCase)
        compare(card.dark, true)
        card.parent = laterScope
        compare(card.dark, false)
        card.parent = testCase
        compare(card.dark, true)
    }
}
