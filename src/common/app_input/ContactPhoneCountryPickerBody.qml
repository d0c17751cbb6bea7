import QtQuick
import Quorvalin

// The country picker of ContactPhoneField: a title, a search over names, codes and calling codes,
// the matching countries (a check mark on `selected`) and Cancel. Every opening starts with an
// empty search. Picking runs selectAction(country), Cancel cancelAction().
Column {
    id: root

    property bool isDark: false
    // ISO code.
    property string selected
    property var selectAction: null
    property var cancelAction: null
    // Space kept below Cancel (a bottom sheet's 16 px and the window's bottom padding).
    property real bottomSpacer: 0

    property string query
    readonly property var countries: ContactPhoneFieldRules.filteredCountries(query, AppSettings.deviceLocaleName,
                                                                              AppSettings.locale.name)
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    spacing: 12

    Text {
        objectName: "pickerTitle"
        width: root.width
        text: LabelTranslation.translate("contact_phone_country_picker_title")
        wrapMode: Text.Wrap
        font.family: root.kit.typography.md.family
        font.pixelSize: root.kit.typography.md.size
        font.weight: Font.DemiBold
        lineHeight: 1.5
        color: root.kit.colors.foreground
    }

    ListSearchField {
        id: search
        objectName: "countrySearch"
        width: root.width
        isDark: root.isDark
        query: root.query
        hintKey: "contact_phone_country_search_hint"
        changeAction: function (text) { root.query = text }
        clearAction: function () { root.query = "" }
    }

    AppKitItemGroup {
        width: root.width
        isDark: root.isDark
        Repeater {
            model: root.countries
            ContactPhoneCountryOptionItem {
                objectName: "countryOption"
                width: root.width
                isDark: root.isDark
                name: ContactPhoneFieldRules.countryName(modelData, AppSettings.locale.name)
                dialText: ContactPhoneFieldRules.dialText(modelData)
                selected: modelData === root.selected
                tapAction: function () {
                    if (typeof root.selectAction === "function")
                        root.selectAction(modelData)
                }
            }
        }
    }

    Text {
        objectName: "emptyText"
        visible: root.countries.length === 0
        width: root.width
        padding: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: LabelTranslation.translate("contact_phone_country_empty")
        font: root.kit.typography.sm.font
        color: root.kit.colors.mutedForeground
    }

    AppKitButton {
        objectName: "pickerCancel"
        width: root.width
        isDark: root.isDark
        kind: AppButtonStyles.Outline
        text: LabelTranslation.translate("cancel")
        pressAction: function () {
            if (typeof root.cancelAction === "function")
                root.cancelAction()
        }
    }

    Item {
        visible: root.bottomSpacer > 0
        width: 1
        height: root.bottomSpacer - root.spacing
    }
}
