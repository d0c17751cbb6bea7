import QtQuick
import QtQuick.Layouts
import Quorvalin

// The labeled text field in its states, the text area, the decimal field, the item ripple on a
// grouped list, and the press scale and shake targets. Two columns when there is room.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)
    readonly property var theme: dark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property bool twoColumns: width >= 840

    implicitHeight: grid.implicitHeight + 48

    component Caption: Text {
        Layout.fillWidth: true
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        elide: Text.ElideRight
    }

    component Card: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        implicitHeight: inner.implicitHeight + 32
        radius: 18
        color: gallery.theme.colors.card
        border.width: 0.5
        border.color: gallery.theme.colors.border
        ColumnLayout {
            id: inner
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12
        }
    }

    GridLayout {
        id: grid
        x: 24
        y: 24
        width: gallery.width - 48
        columns: gallery.twoColumns ? 2 : 1
        columnSpacing: 16
        rowSpacing: 16

        Card {
            Caption { text: "Labeled text field: empty with hint, filled, error, disabled" }
            AppLabeledTextField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Customer name"
                hint: "Company or person"
            }
            AppLabeledTextField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "City"
                text: "İzmir"
            }
            AppLabeledTextField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Phone"
                text: "0532"
                translateErrors: true
                errorText: "create_offer_phone_format_error"
            }
            AppLabeledTextField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Offer number"
                text: "Q-2026-0142"
                enabled: false
            }
        }

        Card {
            Caption { text: "Password with reveal, prefix and suffix, decimal field" }
            AppLabeledTextField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Password"
                obscureText: true
                text: "panel-tank"
            }
            AppLabeledTextField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Unit price"
                prefixText: "₺"
                keyboardType: AppInputKeyboard.DecimalNumber
                text: "12.450,00"
            }
            AppLabeledTextField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Volume"
                suffixText: " m³"
                keyboardType: AppInputKeyboard.DecimalNumber
                text: "48"
            }
            AppLabeledTextField {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Payment adjustment (%)"
                hint: "-5,00"
                keyboardType: AppInputKeyboard.SignedDecimalNumber
                text: "-2,5"
                inputFormatters: [ SignedLocaleDecimalInputFormatter { decimalSeparator: ","; maxIntegerDigits: 2; maxFractionDigits: 2 } ]
            }
        }

        Card {
            Caption { text: "Text area (four lines when empty; upper case)" }
            AppTextArea {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Notes"
                hint: "Delivery and assembly notes"
                maxLength: 500
            }
            AppTextArea {
                Layout.fillWidth: true
                isDark: gallery.dark
                label: "Tax office"
                textCapitalization: AppInputKeyboard.Characters
                minLines: 2
                text: "KARŞIYAKA VERGİ DAİRESİ"
                maxLength: 50
            }
        }

        Card {
            Caption { text: "Item ripple on a grouped list (the last one shows a ripple)" }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: rippleColumn.implicitHeight
                radius: 18
                color: "transparent"
                border.width: 0.5
                border.color: gallery.theme.colors.border
                Column {
                    id: rippleColumn
                    width: parent.width
                    Repeater {
                        model: [
                            { text: "Company profile", position: AppItemRippleGeometry.First },
                            { text: "Archive e-mail", position: AppItemRippleGeometry.Middle },
                            { text: "Users and rights", position: AppItemRippleGeometry.Last }
                        ]
                        AppItemRipple {
                            id: ripple
                            required property var modelData
                            required property int index
                            width: rippleColumn.width
                            isDark: gallery.dark
                            groupPosition: modelData.position
                            QuorvalinKitItem {
                                width: ripple.width
                                isDark: gallery.dark
                                text: ripple.modelData.text
                                background: Rectangle {
                                    color: "transparent"
                                }
                            }
                            Component.onCompleted: {
                                if (index === 2) {
                                    const ink = findInk(ripple)
                                    ink.rippleCenter = Qt.point(width * 0.7, 22)
                                    ink.rippleRadius = 90
                                    ink.rippleOpacity = 1
                                }
                            }
                            function findInk(item) {
                                for (let i = 0; i < item.children.length; ++i) {
                                    if (item.children[i].objectName === "rippleInk")
                                        return item.children[i]
                                }
                                return null
                            }
                        }
                    }
                }
            }
            Caption { text: "A single item rounds all four corners (hover highlight shown)" }
            AppItemRipple {
                id: single
                Layout.fillWidth: true
                isDark: gallery.dark
                groupPosition: AppItemRippleGeometry.Only
                QuorvalinKitItem {
                    width: single.width
                    isDark: gallery.dark
                    text: "Support"
                    background: Rectangle {
                        radius: 18
                        color: gallery.theme.colors.background
                    }
                }
                Component.onCompleted: children[1].hoverOpacity = 1
            }
        }

        Card {
            Caption { text: "Press scale (pressed: 0.93) and shake target" }
            RowLayout {
                spacing: 24
                Repeater {
                    model: [false, true]
                    AppPressScale {
                        required property bool modelData
                        scale: modelData ? 0.93 : 1
                        Rectangle {
                            implicitWidth: 56
                            implicitHeight: 56
                            radius: 14
                            color: gallery.colors.accent
                            Text {
                                anchors.centerIn: parent
                                text: "+"
                                color: "#FFFFFF"
                                font.pixelSize: 26
                                font.family: AppUiTypographyConstants.platformFontFamily
                            }
                        }
                    }
                }
                Caption { text: "at rest, pressed" }
            }
            AppShake {
                Layout.fillWidth: true
                AppForm {
                    width: parent.width
                    implicitHeight: shakeField.implicitHeight
                    AppLabeledTextField {
                        id: shakeField
                        width: parent.width
                        isDark: gallery.dark
                        label: "Required field (validated on save)"
                        forceErrorText: true
                        errorText: "This field is required"
                        validator: function (text) { return text.length > 0 ? null : "This field is required" }
                    }
                }
            }
        }
    }
}
