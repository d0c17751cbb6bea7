import QtQuick
import Quorvalin

// The customer of an offer: company, address and contact person with suggestions from earlier
// offers, the phone with its country, and while errors are shown the footer of up to three
// messages. `fields` holds the four texts (customerTitle, city, contactName, contactPhone) and
// takes the edits; picking a company fills the other three from its newest offer.
Column {
    id: card

    property bool isDark: false
    property QtObject fields: null
    property string phoneCountry: "TR"
    // function(country)
    property var countryChangeAction: null
    property CreateOfferCustomerSuggestionsModel suggestions: null
    property bool showValidationErrors: false
    property bool requireContactDetails: false

    readonly property alias customerTitleField: titleField
    readonly property alias cityField: cityField
    readonly property alias contactNameField: contactField
    readonly property alias phoneField: phoneField

    function _text(name) { return card.fields ? card.fields[name] : "" }
    function _write(name, text) {
        if (card.fields && card.fields[name] !== text)
            card.fields[name] = text
    }
    function _changeCountry(country) {
        if (typeof card.countryChangeAction === "function")
            card.countryChangeAction(country)
    }
    function applyCustomerTitleSuggestion(title) {
        if (!card.suggestions)
            return
        const fill = card.suggestions.fillForCustomerTitle(title)
        if (!fill.found)
            return
        _write("city", fill.city)
        _write("contactName", fill.contactName)
        if (fill.country.length > 0) {
            _changeCountry(fill.country)
            _write("contactPhone", fill.phone)
        } else {
            _write("contactPhone", "")
        }
    }

    spacing: 0

    CreateOfferAutocompleteTextField {
        id: titleField
        objectName: "createOfferCustomerTitleField"
        width: card.width
        isDark: card.isDark
        label: LabelTranslation.translate("create_offer_customer_title")
        text: card._text("customerTitle")
        required: true
        maxLength: CreateOfferCustomerCardRules.fieldMaxLength
        suggestionTexts: card.suggestions ? card.suggestions.customerTitles : []
        validator: text => CreateOfferCustomerCardRules.customerTitleError(text) || null
        selectionAction: title => card.applyCustomerTitleSuggestion(title)
        onChanged: text => card._write("customerTitle", text)
    }

    CreateOfferAutocompleteTextField {
        id: cityField
        objectName: "createOfferCityField"
        width: card.width
        isDark: card.isDark
        label: LabelTranslation.translate("create_offer_city")
        text: card._text("city")
        required: true
        maxLength: CreateOfferCustomerCardRules.fieldMaxLength
        suggestionTexts: card.suggestions ? card.suggestions.addresses : []
        validator: text => CreateOfferCustomerCardRules.cityError(text) || null
        onChanged: text => card._write("city", text)
    }

    CreateOfferAutocompleteTextField {
        id: contactField
        objectName: "createOfferContactNameField"
        width: card.width
        isDark: card.isDark
        label: LabelTranslation.translate("create_offer_contact_name")
        text: card._text("contactName")
        maxLength: CreateOfferCustomerCardRules.fieldMaxLength
        suggestionTexts: card.suggestions ? card.suggestions.contactNames : []
        validator: card.requireContactDetails ? (text => CreateOfferCustomerCardRules.contactNameError(text, true) || null) : null
        onChanged: text => card._write("contactName", text)
    }

    ContactPhoneField {
        id: phoneField
        objectName: "createOfferPhoneField"
        width: card.width
        isDark: card.isDark
        label: LabelTranslation.translate("create_offer_contact_phone")
        text: card._text("contactPhone")
        country: card.phoneCountry
        countryChangeAction: country => card._changeCountry(country)
        translateErrors: true
        validator: text => CreateOfferCustomerCardRules.phoneError(text, card.phoneCountry, card.requireContactDetails) || null
    }
    Connections {
        target: phoneField.textField
        function onChanged(text) { card._write("contactPhone", text) }
    }

    CreateOfferGroupValidationFooter {
        objectName: "createOfferValidationFooter"
        width: card.width
        shown: card.showValidationErrors
        messages: card.showValidationErrors
                  ? CreateOfferCustomerCardRules.footerMessages(card._text("customerTitle"), card._text("city"),
                                                                card._text("contactName"), card._text("contactPhone"),
                                                                card.phoneCountry, card.requireContactDetails,
                                                                AppSettings.locale.name)
                  : []
    }
}
