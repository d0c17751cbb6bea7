import QtQuick
import Quorvalin

// One unit price: its name with the unit below on the left, the price field (148 wide) on the
// right. The row keeps its own text and currency from the parameter it started with and reports
// every change: changeAction(value, currencyCode, isValid).
Item {
    id: row

    property bool isDark: false
    property string parameterKey
    property string parameterName
    property real parameterValue: 0
    property string parameterCurrencyCode: "TL"
    property var changeAction: null
    property int groupPosition: AppItemRippleGeometry.NotInGroup
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property string unitKey: PriceParameterRowLabels.unitTextKey(parameterKey)
    // As PriceParameterRowLabels.displayName and unitLabel, translated here to follow the language.
    readonly property string displayName: {
        const translated = LabelTranslation.translate("bom_item_" + parameterKey)
        return translated.length > 0 ? translated : parameterName
    }
    readonly property string unitLabel: {
        if (unitKey.length === 0)
            return ""
        const translated = LabelTranslation.translate(unitKey)
        return translated.length > 0 ? translated : PriceParameterRowLabels.unitTextOf(parameterKey)
    }
    readonly property alias rowState: rowState
    readonly property alias input: input

    objectName: "priceParameterRow_" + parameterKey
    implicitHeight: Math.max(labels.implicitHeight, input.implicitHeight) + 20

    PriceParameterMosaroRowState {
        id: rowState
        Component.onCompleted: start(row.parameterValue, row.parameterCurrencyCode)
        onChanged: (value, currencyCode, isValid) => {
            if (typeof row.changeAction === "function")
                row.changeAction(value, currencyCode, isValid)
        }
    }

    Column {
        id: labels
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.right: input.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "priceParameterName"
            width: parent.width
            wrapMode: Text.Wrap
            text: row.displayName
            color: row.tokens.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 15
            font.weight: Font.Medium
        }
        Text {
            objectName: "priceParameterUnit"
            width: parent.width
            visible: text.length > 0
            wrapMode: Text.Wrap
            text: row.unitLabel
            color: row.tokens.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 12
        }
    }
    PriceParameterRowInput {
        id: input
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 148
        isDark: row.isDark
        fieldController: rowState.controller
        currencyCode: rowState.currencyCode
        numberLanguage: rowState.numberLang
        check: value => rowState.validate(value)
        textChangeAction: value => rowState.editText(value)
        currencyChangeAction: code => rowState.chooseCurrency(code)
    }
}
