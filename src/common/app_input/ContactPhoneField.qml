import QtQuick
import Quorvalin

// A contact's phone number: the national number typed beside a country chip ("+90 ▾"). Typing is
// formatted for the country; a pasted international number switches the country (through
// countryChangeAction) and leaves its national form. The chip opens the country picker; a new
// country re-formats a number that reads for it and leaves other text alone. The caller owns the
// text and the country.
Item {
    id: root

    property bool isDark: false
    property string label
    property alias text: textField.text
    // ISO code, upper case.
    property string country: "TR"
    // function(country)
    property var countryChangeAction: null
    // function(text) returning an error key (or text) or nothing.
    property var validator: null
    property bool translateErrors: false
    property bool forceErrorText: false
    property string errorText
    property color fillColor: "transparent"
    property bool hasFillColor: false

    readonly property alias textField: textField
    readonly property alias inputItem: textField.inputItem
    // One formatter for the field's life; its country follows `country` in place.
    readonly property alias inputFormatter: formatter

    implicitWidth: textField.implicitWidth
    implicitHeight: textField.implicitHeight

    function validate() { return textField.validate() }

    function _changeCountry(country) {
        if (typeof countryChangeAction === "function")
            countryChangeAction(country)
    }
    function _handleInternationalPaste(country) {
        if (country !== root.country)
            _changeCountry(country)
    }
    // A country picked in the picker.
    function _selectCountry(country) {
        if (country === root.country)
            return
        const before = textField.text
        _changeCountry(country)
        const after = ContactPhoneFieldRules.textForCountry(before, country)
        if (after !== before) {
            textField.text = after
            textField.inputItem.cursorPosition = after.length
        }
    }
    function _openCountryPicker() {
        return ContactPhoneCountryPicker.show(root, root.isDark, function (country) { root._selectCountry(country) }, root.country)
    }

    ContactPhoneInputFormatter {
        id: formatter
        country: root.country
        onInternationalNumber: (country, nationalNumber) => root._handleInternationalPaste(country)
    }

    AppLabeledTextField {
        id: textField
        width: root.width
        isDark: root.isDark
        label: root.label
        keyboardType: AppInputKeyboard.Phone
        textCapitalization: AppInputKeyboard.None
        inputFormatters: [formatter]
        prefixLeading: countrySelector
        validator: root.validator
        translateErrors: root.translateErrors
        forceErrorText: root.forceErrorText
        errorText: root.errorText
        fillColor: root.fillColor
        hasFillColor: root.hasFillColor
    }

    Component {
        id: countrySelector

        AppItemRipple {
            objectName: "countrySelector"
            isDark: root.isDark
            cornerRadius: 6
            implicitWidth: chipRow.implicitWidth + 8
            implicitHeight: chipRow.implicitHeight + 4
            Accessible.role: Accessible.Button
            Accessible.name: dialLabel.text
            Accessible.onPressAction: root._openCountryPicker()

            Row {
                id: chipRow
                x: 4
                y: 2
                spacing: 0
                Text {
                    id: dialLabel
                    objectName: "dialText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: ContactPhoneFieldRules.dialText(root.country)
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: AppUiColorConstants.textPrimary(root.isDark)
                }
                AppFontIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: AppIcons.chevronDown
                    size: 18
                    color: AppUiColorConstants.textMuted(root.isDark)
                }
            }
            TapHandler { onTapped: root._openCountryPicker() }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
