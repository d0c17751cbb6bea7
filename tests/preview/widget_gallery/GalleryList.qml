import QtQuick
import QtQuick.Layouts
import Quorvalin

// The sliding segmented control, the switch and switch rows, and the animated item list, in
// their states. Two columns when there is room, else one.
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
        border.width: 1
        border.color: gallery.theme.colors.border
        ColumnLayout {
            id: inner
            anchors.fill: parent
            anchors.margins: 16
            spacing: 10
        }
    }

    GridLayout {
        id: grid
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 24
        columns: gallery.twoColumns ? 2 : 1
        columnSpacing: 16
        rowSpacing: 16

        Card {
            Caption { text: "Sliding segmented control: two, three and four segments" }
            AppSlidingSegmentedControl {
                id: material
                Layout.fillWidth: true
                isDark: gallery.dark
                value: "pvc"
                segments: [{ value: "pvc", label: "PVC" }, { value: "steel", label: "Galvaniz çelik" }]
                changeAction: (chosen) => material.value = chosen
            }
            AppSlidingSegmentedControl {
                id: layer
                Layout.fillWidth: true
                isDark: gallery.dark
                value: "middle"
                segments: [{ value: "bottom", label: "Alt" }, { value: "middle", label: "Orta" },
                           { value: "top", label: "Üst" }]
                changeAction: (chosen) => layer.value = chosen
            }
            AppSlidingSegmentedControl {
                id: priority
                Layout.fillWidth: true
                isDark: gallery.dark
                value: "urgent"
                segments: [{ value: "low", label: "Low" }, { value: "normal", label: "Normal" },
                           { value: "high", label: "High" }, { value: "urgent", label: "Urgent" }]
                changeAction: (chosen) => priority.value = chosen
            }
            Caption { text: "Compact; mid-drag (thumb between segments); disabled" }
            AppSlidingSegmentedControl {
                id: compact
                Layout.fillWidth: true
                isDark: gallery.dark
                compact: true
                value: "b"
                segments: [{ value: "a", label: "Teklifler" }, { value: "b", label: "Siparişler" },
                           { value: "c", label: "Raporlar" }]
                changeAction: (chosen) => compact.value = chosen
            }
            AppSlidingSegmentedControl {
                id: dragged
                Layout.fillWidth: true
                isDark: gallery.dark
                value: "a"
                segments: [{ value: "a", label: "Daily" }, { value: "b", label: "Weekly" },
                           { value: "c", label: "Monthly" }]
                changeAction: (chosen) => dragged.value = chosen
                Component.onCompleted: draggedTimer.start()
            }
            AppSlidingSegmentedControl {
                Layout.fillWidth: true
                isDark: gallery.dark
                enabled: false
                opacity: 0.5
                value: "b"
                segments: [{ value: "a", label: "On" }, { value: "b", label: "Off" }]
            }
        }

        Card {
            Caption { text: "Switch: off, on, pressed, disabled off, disabled on" }
            // Wraps on a narrow window instead of pushing the card's rows past its edge.
            Flow {
                Layout.fillWidth: true
                spacing: 20
                AppSwitch { id: plain; isDark: gallery.dark; value: false; changeAction: (v) => plain.value = v }
                AppSwitch { id: onSwitch; isDark: gallery.dark; value: true; changeAction: (v) => onSwitch.value = v }
                AppSwitch { id: pressedSwitch; isDark: gallery.dark; value: true; changeAction: (v) => pressedSwitch.value = v }
                AppSwitch { isDark: gallery.dark; value: false; enabled: false }
                AppSwitch { isDark: gallery.dark; value: true; enabled: false }
            }
            Caption { text: "Switch rows" }
            AppSwitchRow {
                id: autoHide
                Layout.fillWidth: true
                isDark: gallery.dark
                title: "Kaydırırken menüleri gizle"
                value: true
                changeAction: (v) => autoHide.value = v
            }
            AppSwitchRow {
                id: shipping
                Layout.fillWidth: true
                isDark: gallery.dark
                title: "Include shipping"
                subtitle: "Adds the freight cost of the panels and the accessories to the offer total, in the offer currency."
                value: false
                changeAction: (v) => shipping.value = v
            }
            AppSwitchRow {
                Layout.fillWidth: true
                isDark: gallery.dark
                title: "Manager rights (read only: needs a root user)"
                subtitle: "Disabled: no change action"
                value: true
            }
        }

        Card {
            Layout.columnSpan: gallery.twoColumns ? 2 : 1
            Caption { text: "Animated item list: a few offers, the last one arriving" }
            AppAnimatedItemList {
                id: offers
                Layout.fillWidth: true
                Layout.preferredHeight: 260
                interactive: false
                idOf: (offer) => offer.id
                items: [
                    { id: "o1", customer: "Akdeniz Su Depoları", number: "Q-2026-0412", total: "€ 18.450,00" },
                    { id: "o2", customer: "Boğaziçi Tesisat", number: "Q-2026-0413", total: "$ 9,870.00" },
                    { id: "o3", customer: "Çukurova Tarım Kooperatifi", number: "Q-2026-0414", total: "₺ 412.300,00" }
                ]
                rowDelegate: Rectangle {
                    id: offerRow
                    property var record
                    property int rowIndex
                    implicitHeight: 62
                    color: "transparent"
                    Rectangle {
                        anchors.fill: parent
                        anchors.bottomMargin: 8
                        radius: 14
                        color: gallery.theme.colors.muted
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 14
                            anchors.rightMargin: 14
                            Text {
                                Layout.fillWidth: true
                                text: offerRow.record ? offerRow.record.customer : ""
                                color: gallery.theme.colors.foreground
                                font.family: AppUiTypographyConstants.platformFontFamily
                                font.pixelSize: 14
                                font.weight: Font.Medium
                                elide: Text.ElideRight
                            }
                            Text {
                                text: offerRow.record ? offerRow.record.number : ""
                                color: gallery.theme.colors.mutedForeground
                                font.family: AppUiTypographyConstants.platformFontFamily
                                font.pixelSize: 12
                            }
                            Text {
                                text: offerRow.record ? offerRow.record.total : ""
                                color: gallery.theme.colors.foreground
                                font.family: AppUiTypographyConstants.platformFontFamily
                                font.pixelSize: 13
                            }
                        }
                    }
                }
            }
        }
    }

    // States that need the controls laid out first: a thumb mid-drag, a pressed switch, and a
    // record arriving into the list.
    Timer {
        id: draggedTimer
        interval: 50
        onTriggered: {
            dragged.thumbState.dragStart()
            dragged.thumbState.dragUpdate(dragged.thumbWidth * 0.6)
            pressedSwitch.thumbState.tapDown()
            offers.items = offers.items.concat([{ id: "o4", customer: "Doğu Anadolu Belediyesi",
                                                  number: "Q-2026-0415", total: "€ 76.120,00" }])
        }
    }
}
