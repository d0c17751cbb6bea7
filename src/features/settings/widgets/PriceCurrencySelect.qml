import QtQuick
import QtQuick.Controls
import Quorvalin

// The currency inside a price field: a thin bar, the current code and an arrow; a tap or Enter
// opens or closes a menu 6 below it with TL, USD and EUR. Choosing the current one only closes.
Item {
    id: select

    property string currencyCode: "TL"
    // function(code): a currency other than the current one was chosen.
    property var changeAction: null
    readonly property bool isDark: AppSettings.isDark
    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property var codes: ["TL", "USD", "EUR"]
    readonly property alias menu: menu

    function toggle() {
        if (menu.opened)
            menu.close()
        else
            menu.open()
    }

    function choose(code) {
        menu.close()
        if (code !== currencyCode && typeof changeAction === "function")
            changeAction(code)
    }

    objectName: "priceCurrencySelect"
    implicitWidth: trigger.implicitWidth
    implicitHeight: 32
    activeFocusOnTab: true
    Keys.onReturnPressed: toggle()
    Keys.onEnterPressed: toggle()

    Row {
        id: trigger
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 18
            color: select.tokens.border
        }
        Text {
            objectName: "priceCurrencyCode"
            anchors.verticalCenter: parent.verticalCenter
            text: select.currencyCode
            color: select.tokens.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        AppFontIcon {
            anchors.verticalCenter: parent.verticalCenter
            glyph: AppIcons.chevronDown
            size: 16
            color: select.tokens.textSecondary
        }
    }
    TapHandler {
        onTapped: select.toggle()
    }
    AppFocusOutline {
        target: select
    }

    Popup {
        id: menu
        objectName: "priceCurrencyMenu"
        // Fixed sizes: a position that follows the popup's own width loops its polish.
        readonly property real menuWidth: 96
        y: select.height + 6
        x: select.width - menuWidth
        width: menuWidth
        padding: 6
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        background: Rectangle {
            radius: 12
            color: select.tokens.card
            border.width: 1
            border.color: select.tokens.border
        }
        contentItem: Column {
            spacing: 0

            Repeater {
                model: select.codes

                Item {
                    id: entry

                    required property string modelData

                    objectName: "priceCurrencyEntry_" + modelData
                    width: menu.menuWidth - menu.leftPadding - menu.rightPadding
                    height: 36

                    Text {
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: entry.modelData
                        color: select.tokens.textPrimary
                        font.family: AppUiTypographyConstants.platformFontFamily
                        font.pixelSize: 14
                        font.weight: entry.modelData === select.currencyCode ? Font.DemiBold : Font.Normal
                    }
                    TapHandler {
                        onTapped: select.choose(entry.modelData)
                    }
                }
            }
        }
    }
}
