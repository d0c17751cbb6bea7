import QtQuick
import QtTest
import Quorvalin
import QuorvalinTest

Item {
    id: root
    width: 420
    height: 600

    property string country: "TR"
    property var countryChanges: []

    ContactPhoneField {
        id: phone
        x: 10
        y: 10
        width: 360
        label: "Phone"
        country: root.country
        countryChangeAction: function (country) {
            root.countryChanges.push(country)
            root.country = country
        }
    }

    TextInput {
        id: clipboardSource
        visible: false
    }

    TestCase {
        name: "ContactPhoneField"
        when: windowShown

        function init() {
            AppSettings.locale = Qt.locale("en")
            root.country = "TR"
            phone.text = ""
            root.countryChanges = []
        }

        function typeInto(text) {
            phone.inputItem.forceActiveFocus()
            for (let i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        function paste(text) {
            clipboardSource.text = text
            clipboardSource.selectAll()
            clipboardSource.copy()
            phone.inputItem.forceActiveFocus()
            keySequence(StandardKey.Paste)
        }

        function test_typingFormatsTheNationalNumber() {
            typeInto("05321234567")
            compare(phone.text, "532 123 45 67")
            compare(phone.inputItem.cursorPosition, phone.text.length)
            compare(root.countryChanges, [])
        }

        function test_pastingAGermanNumberSwitchesTheCountry() {
            const formatter = phone.inputFormatter
            paste("+49 30 123456")
            compare(root.countryChanges, ["DE"])
            compare(phone.text, "30 123456")
            compare(phone.inputItem.cursorPosition, phone.text.length)
            compare(findChild(phone, "dialText").text, "+49")
            // The same formatter, now formatting for Germany.
            verify(phone.inputFormatter === formatter)
            compare(formatter.country, "DE")
            phone.text = ""
            typeInto("030123456")
            compare(phone.text, "30 123456")
        }

        function test_pastingANumberOfTheSameCountryKeepsIt() {
            paste("+90 532 123 45 67")
            compare(root.countryChanges, [])
            compare(phone.text, "532 123 45 67")
        }

        function test_anOutsideCountryChangeFormatsTheNextEdit() {
            root.country = "GB"
            typeInto("02079460958")
            compare(phone.text, "20 7946 0958")
        }

        function test_aPickedCountryReformatsReadableTextOnly() {
            phone._selectCountry("TR")
            compare(root.countryChanges, [])
            phone.text = "030123456"
            phone._selectCountry("DE")
            compare(root.countryChanges, ["DE"])
            compare(phone.text, "30 123456")
            phone.text = "call me"
            phone._selectCountry("GB")
            compare(root.countryChanges, ["DE", "GB"])
            compare(phone.text, "call me")
        }
    }
}
