import QtQuick
import QtTest
import Quorvalin

Item {
    id: root

    width: 600
    height: 300

    ExchangeRateBadge {
        id: badge
        isDark: false
        currencyCode: "USD"
        rate: 46.2
        numberLanguage: "tr"
    }

    Component {
        id: titleText
        Rectangle { implicitWidth: 150; implicitHeight: 30; color: "#94A3B8" }
    }

    Component {
        id: fixedSelector
        Rectangle { implicitWidth: 180; implicitHeight: 52; color: "#334155" }
    }

    CurrencySelectorHeaderBlock {
        id: header
        y: 100
        width: 400
        title: titleText
        selector: fixedSelector
    }

    TestCase {
        name: "ExchangeRateBadge"
        when: windowShown

        function init() {
            badge.width = undefined
            badge.isDark = false
            badge.currencyCode = "USD"
            badge.rate = 46.2
            badge.numberLanguage = "tr"
            header.width = 400
        }

        function label() {
            return findChild(badge, "exchangeRateBadgeLabel")
        }

        function test_labelFollowsTheNumberLanguage() {
            const rows = [
                { code: "USD", language: "tr", rate: 46.2, text: "1 USD = 46,20 TL" },
                { code: "USD", language: "en", rate: 46.2, text: "1 USD = 46.20 TL" },
                { code: "EUR", language: "de", rate: 1234.567, text: "1 EUR = 1.234,57 TL" },
                { code: "EUR", language: "en", rate: 53.1, text: "1 EUR = 53.10 TL" },
            ]
            for (const row of rows) {
                compare(badge.formatLabel(row.code, row.language, row.rate), row.text)
                badge.currencyCode = row.code
                badge.numberLanguage = row.language
                badge.rate = row.rate
                compare(label().text, row.text)
            }
        }

        function test_accentAndFillFollowTheTheme() {
            compare(badge.border.color, Qt.color("#0F172A"))
            compare(label().color, Qt.color("#0F172A"))
            fuzzyCompare(badge.color.a, 0.10, 0.005)
            compare(Qt.rgba(badge.color.r, badge.color.g, badge.color.b, 1), Qt.color("#0F172A"))
            badge.isDark = true
            const darkText = AppUiColorConstants.textPrimary(true)
            compare(badge.border.color, darkText)
            compare(label().color, darkText)
            fuzzyCompare(badge.color.a, 0.15, 0.005)
            compare(badge.radius, 6)
            fuzzyCompare(badge.border.width, 0.8, 0.001)
            compare(label().font.pixelSize, 10)
            compare(label().font.weight, Font.Medium)
        }

        function test_aNarrowBadgeKeepsOneLineWithAnEllipsis() {
            verify(!label().truncated)
            compare(badge.implicitWidth, Math.ceil(label().implicitWidth) + 2 * 7.8)
            badge.width = 50
            verify(label().truncated)
            compare(label().lineCount, 1)
            compare(badge.height, badge.implicitHeight)
        }

        function test_theTitleTakesTheFreeWidthAndTheSelectorShrinksWhenBothDoNotFit() {
            const title = header.titleItem
            const selector = header.selectorItem
            verify(title !== null && selector !== null)
            compare(selector.width, 180)
            compare(title.width, 400 - 8 - 180)
            compare(selector.parent.x, 400 - 180)
            // Both at the top, whatever their heights.
            compare(header.implicitWidth, 150 + 8 + 180)
            compare(header.implicitHeight, 52)
            compare(title.parent.y, 0)
            compare(selector.parent.y, 0)

            // Too narrow for both: the selector gives way down to half of the row.
            const rows = [
                { width: 340, selector: 180 },
                { width: 300, selector: 146 },
                { width: 200, selector: 96 },
            ]
            for (const row of rows) {
                header.width = row.width
                compare(selector.width, row.selector, "at " + row.width)
                compare(title.width, row.width - 8 - row.selector, "at " + row.width)
                compare(selector.parent.x, row.width - row.selector)
            }
        }
    }
}
