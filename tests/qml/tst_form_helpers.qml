import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 1200
    height: 1400

    property var taps: []
    property var picks: []

    Column {
        width: 400
        spacing: 8

        AppShortcutGroup {
            id: emptyGroup
            width: 400
        }
        AppShortcutGroup {
            id: group
            width: 400
            framed: true
            AppShortcutLink {
                id: plainLink
                width: 400
                icon: AppIcons.search
                label: "Plain"
                valueText: "3"
                tapAction: function () { root.taps.push("plain") }
            }
            AppShortcutLink {
                id: busyLink
                width: 400
                label: "Busy"
                busy: true
                tapAction: function () { root.taps.push("busy") }
            }
            AppShortcutLink {
                id: inertLink
                width: 400
                label: "Without action"
                highlighted: true
            }
        }
        AppSelectableListRow {
            id: selectableRow
            width: 400
            label: "Option"
            tapAction: function () { root.taps.push("row") }
        }
        AppEnumPickerField {
            id: emptyPicker
            width: 400
            label: "Payment type"
            options: []
            value: "cash"
            labelOf: function (option) { return option.toUpperCase() }
        }
        AppEnumPickerBody {
            id: pickerBody
            width: 400
            title: "Reason"
            options: ["a", "b", "c"]
            selected: "b"
            labelOf: function (option) { return "Option " + option }
            pickAction: function (option) { root.picks.push(option) }
            cancelAction: function () { root.picks.push("cancel") }
        }
        ContactPhoneCountryPickerBody {
            id: countryBody
            width: 400
            selected: "TR"
            selectAction: function (country) { root.picks.push(country) }
            cancelAction: function () { root.picks.push("cancel") }
        }
    }

    LegalDocumentLinks {
        id: compactLinks
        x: 500
        width: 600
        layout: LegalDocumentLinksLayout.Compact
    }
    LegalDocumentLinks {
        id: stackedLinks
        x: 500
        y: 200
        width: 400
        layout: LegalDocumentLinksLayout.Stacked
    }

    FormCardWidthLimiter {
        id: outsidePane
        y: 1200
        width: 1200
        Rectangle { implicitHeight: 40; color: "gray" }
    }
    MosaroCompositionPaneScope {
        y: 1250
        width: 700
        height: 60
        FormCardWidthLimiter {
            id: insidePane
            width: 700
            Rectangle { implicitHeight: 40; color: "gray" }
        }
    }

    TestCase {
        name: "FormHelpers"
        when: windowShown

        function init() {
            AppSettingsDriver.setDeviceLocaleName("en_US")
            AppSettings.locale = Qt.locale("en")
            root.taps = []
            root.picks = []
            countryBody.query = ""
        }

        function options(parent, name) {
            const found = []
            function walk(item) {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.objectName === name && child.visible)
                        found.push(child)
                    walk(child)
                }
            }
            walk(parent)
            return found
        }

        function test_aGroupWithoutItemsTakesNoSpace() {
            compare(emptyGroup.height, 0)
            verify(group.height > 3 * 44)
            compare(options(group, "groupDivider").length, 2)
        }

        function test_aBusyLinkShowsTheSpinnerAndTakesNoPress() {
            verify(findChild(busyLink, "busySpinner").visible)
            verify(!findChild(busyLink, "chevron").visible)
            mouseClick(busyLink)
            mouseClick(inertLink)
            compare(root.taps, [])
            verify(!busyLink.pressable)
            verify(!inertLink.pressable)
            mouseClick(plainLink)
            compare(root.taps, ["plain"])
            verify(findChild(inertLink, "highlight").visible)
            verify(Qt.colorEqual(findChild(inertLink, "linkLabel").color, AppUiColorConstants.actionBg(false)))
        }

        function test_theSelectableRowShowsItsCheckMarkWhenSelected() {
            verify(!findChild(selectableRow, "checkMark").visible)
            selectableRow.selected = true
            verify(findChild(selectableRow, "checkMark").visible)
            mouseClick(selectableRow)
            compare(root.taps, ["row"])
            selectableRow.selected = false
        }

        function test_aFieldWithoutOptionsShowsItsValueAndIgnoresTaps() {
            compare(findChild(emptyPicker, "valueText").text, "CASH")
            mouseClick(findChild(emptyPicker, "fieldBox"))
            keyClick(Qt.Key_Return)
        }

        function test_thePickerMarksTheSelectedOptionAndReportsEveryPick() {
            const items = options(pickerBody, "pickerOption")
            compare(items.length, 3)
            compare(items.map(item => item.label), ["Option a", "Option b", "Option c"])
            compare(items.map(item => item.selected), [false, true, false])
            mouseClick(items[1])
            mouseClick(items[2])
            mouseClick(findChild(pickerBody, "pickerCancel"))
            compare(root.picks, ["b", "c", "cancel"])
            pickerBody.selected = "z"
            compare(items.map(item => item.selected), [false, false, false])
            pickerBody.selected = "b"
        }

        function test_theCountrySearchListsMatchesOrTheEmptyText() {
            compare(options(countryBody, "countryOption").length, 34)
            // The device locale's country first.
            compare(options(countryBody, "countryOption")[0].name, "United States")
            countryBody.query = "49"
            compare(options(countryBody, "countryOption").map(item => item.name), ["Germany"])
            countryBody.query = "+90"
            const turkey = options(countryBody, "countryOption")
            compare(turkey.map(item => item.dialText), ["+90"])
            verify(turkey[0].selected)
            mouseClick(turkey[0])
            countryBody.query = "zzz"
            compare(options(countryBody, "countryOption").length, 0)
            verify(findChild(countryBody, "emptyText").visible)
            compare(findChild(countryBody, "emptyText").text, "No matching country found")
            mouseClick(findChild(countryBody, "pickerCancel"))
            compare(root.picks, ["TR", "cancel"])
        }

        function test_typingInTheCountrySearchFilters() {
            const search = findChild(countryBody, "countrySearch")
            search.inputItem.forceActiveFocus()
            keyClick("4")
            keyClick("9")
            compare(countryBody.query, "49")
            compare(options(countryBody, "countryOption").length, 1)
            mouseClick(findChild(search, "clearButton"))
            compare(countryBody.query, "")
            compare(options(countryBody, "countryOption").length, 34)
        }

        function test_legalLinksListTermsPrivacyAndSupport() {
            const compact = options(compactLinks, "legalLink")
            compare(compact.map(link => link.text), ["Terms of Use", "Privacy Policy", "Support"])
            verify(compactLinks.height >= 44)
            // One row, centred.
            compare(compact[0].y, compact[2].y)
            const left = compact[0].mapToItem(compactLinks, 0, 0).x
            const right = compactLinks.width - compact[2].mapToItem(compactLinks, compact[2].width, 0).x
            verify(Math.abs(left - right) <= 1)
            compare(options(stackedLinks, "legalLink").map(link => link.label), ["Terms of Use", "Privacy Policy", "Support"])
            verify(stackedLinks.height >= 3 * 44)
        }

        function test_formCardsAreLimitedOutsideAPaneOnly() {
            const outside = outsidePane.child
            compare(outside.width, 520)
            compare(outside.mapToItem(outsidePane, 0, 0).x, 340)
            compare(insidePane.child.width, 700)
        }
    }
}
