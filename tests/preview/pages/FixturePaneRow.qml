import QtQuick
import Quorvalin

// Placeholder panes for review pages: an offers list (200 rows, scrolled so that rows pass under
// its glass title bar), an offer and a linked order, in the multi-pane row when the window allows
// it and as the phone list otherwise. Texts in Turkish, to see the dotted capitals.
Item {
    id: row

    property bool isDark: false
    // The window's metrics: the pane rules ask the window, not this item.
    property var metrics: ({ width: width, height: height })
    readonly property bool multiPane: MosaroMultiPaneRules.windowShouldUse(metrics)

    component Row2: Rectangle {
        property string title
        property string detail
        property string amount
        property bool isDark
        readonly property var tokens: MosaroColorTokens.resolve(isDark)
        height: 64
        radius: 14
        color: tokens.card
        border.color: tokens.border

        Text {
            x: 14; y: 12
            text: parent.title
            color: parent.tokens.textPrimary
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
        Text {
            x: 14; y: 36
            text: parent.detail
            color: parent.tokens.textMuted
            font.pixelSize: 13
            font.capitalization: Font.MixedCase
        }
        Text {
            anchors.right: parent.right; anchors.rightMargin: 14; y: 12
            text: parent.amount
            color: parent.tokens.accent
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
    }

    Component {
        id: listPane
        MosaroPhoneTabScaffold {
            id: page
            isDark: row.isDark
            title: "Teklifler"
            metrics: row.metrics
            scrollView: list
            accessory: Rectangle {
                x: 16
                width: parent.width - 32
                height: 40
                radius: 12
                color: page.isDark ? Qt.rgba(1, 1, 1, 0.06) : Qt.rgba(0, 0, 0, 0.05)
                Text {
                    x: 14; anchors.verticalCenter: parent.verticalCenter
                    text: "Ara"
                    color: MosaroColorTokens.resolve(page.isDark).textHint
                    font.pixelSize: 15
                }
            }

            ListView {
                id: list
                anchors.fill: parent
                topMargin: page.contentTopInset + 8
                bottomMargin: 16
                spacing: 8
                model: 200
                delegate: Row2 {
                    x: 16
                    width: ListView.view.width - 32
                    isDark: row.isDark
                    title: "TKL-2026-" + String(index + 1).padStart(4, "0")
                    detail: ["İSTANBUL ŞUBESİ", "İZMİR DEPO", "ÇORUM İNŞAAT", "ŞIK YAPI A.Ş."][index % 4]
                    amount: (12500 + index * 735).toLocaleString(Qt.locale("tr_TR"), "f", 0) + " ₺"
                }

                // After the bar has been measured: a row boundary sits under the title.
                Timer {
                    interval: 300
                    running: true
                    onTriggered: list.contentY = 2 * 72 - 40 - list.topMargin
                }
            }
        }
    }

    Component {
        id: detailPane
        MosaroSubScreenScaffold {
            id: detail
            isDark: row.isDark
            title: "TKL-2026-0007"
            trailingText: "Düzenle"
            metrics: row.metrics
            scrollView: facts

            // Scrolled a little, so that the first row passes under the title bar.
            Flickable {
                id: facts
                anchors.fill: parent
                topMargin: detail.contentTopInset + 8
                contentHeight: factColumn.height
                Timer {
                    interval: 300
                    running: true
                    onTriggered: facts.contentY = 36 - facts.topMargin
                }

                Column {
                    id: factColumn
                    x: 16
                    width: facts.width - 32
                    spacing: 10
                    Repeater {
                        model: [["Müşteri", "ŞIK YAPI A.Ş."], ["Tank", "20 m³ modüler"], ["Tutar", "184.250 ₺"],
                            ["Durum", "Onay bekliyor"], ["Şube", "İSTANBUL ŞUBESİ"]]
                        Row2 {
                            width: parent.width
                            isDark: row.isDark
                            title: modelData[0]
                            detail: modelData[1]
                        }
                    }
                }
            }
        }
    }

    Component {
        id: linkedPane
        MosaroNestedPageHost {
            id: linked
            isDark: row.isDark
            title: "Sipariş SP-0042"
            metrics: row.metrics

            Column {
                anchors.fill: parent
                anchors.margins: 16
                anchors.topMargin: linked.contentTopInset + 8
                spacing: 10
                Repeater {
                    model: 4
                    Row2 {
                        width: parent.width
                        isDark: row.isDark
                        title: "İş emri " + (index + 1)
                        detail: "KAYNAK · MONTAJ"
                        amount: "%" + (25 * (index + 1))
                    }
                }
            }
        }
    }

    MosaroMultiPaneLayout {
        visible: row.multiPane
        anchors.fill: parent
        isDark: row.isDark
        metrics: row.metrics
        allowThreePanes: true
        primaryPane: MosaroPane { key: "offers"; component: listPane }
        secondaryPane: MosaroPane { key: "offer-7"; component: detailPane }
        tertiaryPane: MosaroPane { key: "order-42"; component: linkedPane }
    }

    Loader {
        active: !row.multiPane
        anchors.fill: parent
        sourceComponent: listPane
    }
}
