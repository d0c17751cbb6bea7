import QtQuick
import QtQuick.Layouts
import Quorvalin

// The exchange-rate badge in each number language and width, and the currency header block at
// three widths with a stand-in selector, for screenshots:
//   scripts/screenshot --page tests/preview/exchange_rates/ExchangeRatesLight.qml --size 1280x800
Rectangle {
    id: page

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)

    color: AppSurfaceColors.scaffold(dark)

    component Caption: Text {
        color: page.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
    }

    // Stands in for the configurator's selector: three segments that share its width, the badge
    // under USD.
    component StandInSelector: Item {
        id: standIn

        implicitWidth: 3 * 64 + 2 * 2
        implicitHeight: segments.implicitHeight

        Column {
            id: segments

            width: standIn.width
            spacing: 6

            Row {
                spacing: 2
                Repeater {
                    model: ["TL", "USD", "EUR"]
                    Rectangle {
                        required property string modelData
                        width: (standIn.width - 4) / 3
                        height: 34
                        radius: 10
                        color: modelData === "USD" ? page.colors.accent : page.colors.surfaceMuted
                        Text {
                            anchors.centerIn: parent
                            text: parent.modelData
                            color: parent.modelData === "USD" ? "white" : page.colors.textPrimary
                            font.family: AppUiTypographyConstants.platformFontFamily
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
            ExchangeRateBadge {
                width: Math.min(implicitWidth, standIn.width)
                isDark: page.dark
                currencyCode: "USD"
                rate: 46.2
                numberLanguage: "tr"
            }
        }
    }

    component TitleBlock: ColumnLayout {
        spacing: 2
        Text {
            Layout.fillWidth: true
            text: "Fiyat özeti"
            color: page.colors.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 22
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        Text {
            Layout.fillWidth: true
            text: "Modüler panel depo, 4 × 3 × 2 modül"
            color: page.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
            elide: Text.ElideRight
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 48

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 320
            spacing: 10

            Caption { text: "Badge, Turkish / English / German number style" }
            ExchangeRateBadge { isDark: page.dark; currencyCode: "USD"; rate: 46.2; numberLanguage: "tr" }
            ExchangeRateBadge { isDark: page.dark; currencyCode: "EUR"; rate: 53.1; numberLanguage: "en" }
            ExchangeRateBadge { isDark: page.dark; currencyCode: "EUR"; rate: 1234.567; numberLanguage: "de" }
            Caption { text: "Badge held to 90 px" }
            ExchangeRateBadge { Layout.preferredWidth: 90; isDark: page.dark; currencyCode: "USD"; rate: 46.2; numberLanguage: "tr" }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 14

            Caption { text: "Header block, 620 wide" }
            Rectangle {
                Layout.preferredWidth: 620
                Layout.preferredHeight: header1.implicitHeight + 24
                radius: 18
                color: AppSurfaceColors.card(page.dark)
                CurrencySelectorHeaderBlock {
                    id: header1
                    anchors.fill: parent
                    anchors.margins: 12
                    title: Component { TitleBlock {} }
                    selector: Component { StandInSelector {} }
                }
            }
            Caption { text: "Header block, 380 wide" }
            Rectangle {
                Layout.preferredWidth: 380
                Layout.preferredHeight: header2.implicitHeight + 24
                radius: 18
                color: AppSurfaceColors.card(page.dark)
                CurrencySelectorHeaderBlock {
                    id: header2
                    anchors.fill: parent
                    anchors.margins: 12
                    title: Component { TitleBlock {} }
                    selector: Component { StandInSelector {} }
                }
            }
            Caption { text: "Header block, 260 wide (both shrink)" }
            Rectangle {
                Layout.preferredWidth: 260
                Layout.preferredHeight: header3.implicitHeight + 24
                radius: 18
                color: AppSurfaceColors.card(page.dark)
                CurrencySelectorHeaderBlock {
                    id: header3
                    anchors.fill: parent
                    anchors.margins: 12
                    title: Component { TitleBlock {} }
                    selector: Component { StandInSelector {} }
                }
            }
        }
    }
}
