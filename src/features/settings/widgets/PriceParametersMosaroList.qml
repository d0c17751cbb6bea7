import QtQuick
import Quorvalin

// The price rows of a list of parameters in one group, one row per parameter key: a rebuilt
// list keeps each key's row, with what it holds. Nothing at all for an empty list.
// changeAction(key, value, currencyCode, isValid).
Item {
    id: list

    property bool isDark: false
    // [{key, name, value, currencyCode}].
    property var parameters: []
    property var changeAction: null
    readonly property alias model: rows

    objectName: "priceParametersMosaroList"
    visible: rows.count > 0
    implicitHeight: rows.count > 0 ? group.implicitHeight : 0

    PriceParametersMosaroListModel {
        id: rows
        parameters: list.parameters
    }

    MosaroSettingsGroup {
        id: group
        width: list.width
        visible: rows.count > 0
        isDark: list.isDark

        Repeater {
            model: rows

            PriceParameterMosaroRow {
                required property string key
                required property string name
                required property real value
                required property string currencyCode

                isDark: list.isDark
                parameterKey: key
                parameterName: name
                parameterValue: value
                parameterCurrencyCode: currencyCode
                changeAction: (newValue, newCode, isValid) => {
                    if (typeof list.changeAction === "function")
                        list.changeAction(key, newValue, newCode, isValid)
                }
            }
        }
    }
}
