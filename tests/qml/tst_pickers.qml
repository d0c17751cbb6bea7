import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

// The enum picker and the phone country picker on the real presenters: a sheet from a page, the
// kit dialog from inside a sheet; picks (also of the current value) are reported, Cancel and
// dismissals report nothing.
Item {
    id: page
    width: 800
    height: 600

    property var picks: []
    property string country: "TR"

    AppEnumPickerField {
        id: field
        width: 300
        label: "Reason"
        options: ["price", "size", "date"]
        value: "size"
        labelOf: function (option) { return "Because of " + option }
        changeAction: function (option) { page.picks = page.picks.concat([option]) }
    }

    ContactPhoneField {
        id: phone
        y: 120
        width: 300
        country: page.country
        countryChangeAction: function (country) { page.picks = page.picks.concat([country]); page.country = country }
    }

    Component {
        id: sheetWithField
        AppAdaptiveSheetBodyChrome {
            AppEnumPickerField {
                objectName: "nestedField"
                width: 300
                options: ["a", "b"]
                value: "a"
                changeAction: function (option) { page.picks = page.picks.concat([option]) }
            }
        }
    }

    TestCase {
        name: "Pickers"
        when: windowShown

        function init() {
            AppSettings.locale = Qt.locale("en")
            AppSettingsDriver.setDeviceLocaleName("en_US")
            page.picks = []
            page.country = "TR"
            phone.text = ""
        }

        function opened(presentation) {
            verify(presentation)
            tryCompare(presentation.popup, "opened", true)
            return presentation
        }
        function closed(presentation) {
            const popup = presentation.popup
            tryVerify(() => !popup || !popup.visible)
        }
        function shown(parent, name) {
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

        function test_theFieldOpensASheetAndReportsEveryPick_data() {
            return [
                { tag: "another option", index: 2, picks: ["date"] },
                { tag: "the current option", index: 1, picks: ["size"] },
            ]
        }
        function test_theFieldOpensASheetAndReportsEveryPick(data) {
            const presentation = opened(field._openPicker())
            verify(findChild(presentation, "enumPickerSheetBody"))
            const items = shown(presentation, "pickerOption")
            compare(items.map(item => item.label), ["Because of price", "Because of size", "Because of date"])
            compare(items.map(item => item.selected), [false, true, false])
            mouseClick(items[data.index])
            closed(presentation)
            compare(page.picks, data.picks)
        }

        function test_cancelAndTheBarrierReportNothing() {
            let presentation = opened(field._openPicker())
            mouseClick(findChild(presentation, "pickerCancel"))
            closed(presentation)
            presentation = opened(field._openPicker())
            mouseClick(page, 20, 300)
            closed(presentation)
            compare(page.picks, [])
        }

        function test_fromInsideASheetThePickerIsADialog() {
            const sheet = opened(AppAdaptiveSheet.show(sheetWithField, page, {}, null))
            const nested = findChild(sheet, "nestedField")
            const dialog = opened(nested._openPicker())
            const body = findChild(dialog, "enumPickerDialogBody")
            verify(body)
            verify(!findChild(dialog, "enumPickerSheetBody"))
            verify(body.height <= 320)
            mouseClick(shown(dialog, "pickerOption")[1])
            closed(dialog)
            compare(page.picks, ["b"])
            AppPopupRoute.pop(nested)
            closed(sheet)
        }

        function test_theCountryPickerSwitchesTheCountryAndReformats() {
            phone.text = "030123456"
            const presentation = opened(phone._openCountryPicker())
            const search = findChild(presentation, "countrySearch")
            search.inputItem.forceActiveFocus()
            keyClick("4")
            keyClick("9")
            const germany = shown(presentation, "countryOption")
            compare(germany.map(item => item.name), ["Germany"])
            mouseClick(germany[0])
            closed(presentation)
            compare(page.picks, ["DE"])
            compare(phone.text, "30 123456")
        }

        function test_theCountryPickerOpensWithAnEmptySearch() {
            const presentation = opened(phone._openCountryPicker())
            compare(shown(presentation, "countryOption").length, 34)
            compare(findChild(presentation, "countrySearch").query, "")
            // Below the fold of the sheet's scroll: pressed without the pointer.
            findChild(presentation, "pickerCancel").clicked()
            closed(presentation)
            compare(page.picks, [])
        }
    }
}
