import QtQuick
import QtQuick.Layouts
import Quorvalin

// The Mosaro buttons in their states, the scroll-to-top button, the two title bars and the
// chips of every variant. Two columns when there is room.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)
    readonly property var noop: function () {}

    implicitHeight: grid.implicitHeight + 48

    component Caption: Text {
        Layout.fillWidth: true
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    component Panel: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        implicitHeight: inner.implicitHeight + 32
        radius: 18
        color: gallery.colors.card
        ColumnLayout {
            id: inner
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10
        }
    }

    GridLayout {
        id: grid
        x: 24
        y: 24
        width: gallery.width - 48
        // From the grid's own width: a readonly binding on the gallery's root does not follow
        // the width the loader gives it later.
        columns: width >= 792 ? 2 : 1
        columnSpacing: 16
        rowSpacing: 16

        Panel {
            Caption { text: "Primary: enabled, without tap action (pale, opaque), 44 high, long label" }
            MosaroPrimaryButton { Layout.fillWidth: true; isDark: gallery.dark; label: "Create offer"; icon: AppIcons.check; tapAction: gallery.noop }
            MosaroPrimaryButton { Layout.fillWidth: true; isDark: gallery.dark; label: "Create offer"; icon: AppIcons.check }
            MosaroPrimaryButton { Layout.fillWidth: true; isDark: gallery.dark; label: "Plan assembly"; icon: AppIcons.check; buttonHeight: 44; tapAction: gallery.noop }
            MosaroPrimaryButton {
                Layout.preferredWidth: 220
                isDark: gallery.dark
                icon: AppIcons.check
                tapAction: gallery.noop
                label: "Approve the order and write its financial record for the accounting team"
            }
        }
        Panel {
            Caption { text: "Secondary: with icon, busy, without tap action; destructive: enabled, disabled" }
            MosaroSecondaryButton { Layout.fillWidth: true; isDark: gallery.dark; label: "Refresh rates"; icon: AppIcons.refresh; tapAction: gallery.noop }
            MosaroSecondaryButton { Layout.fillWidth: true; isDark: gallery.dark; label: "Refresh rates"; icon: AppIcons.refresh; busy: true; tapAction: gallery.noop }
            MosaroSecondaryButton { Layout.fillWidth: true; isDark: gallery.dark; label: "Refresh rates"; icon: AppIcons.refresh }
            MosaroDestructiveButton { Layout.fillWidth: true; isDark: gallery.dark; label: "Delete offer"; icon: AppIcons.trash; tapAction: gallery.noop }
            MosaroDestructiveButton { Layout.fillWidth: true; isDark: gallery.dark; label: "Delete offer"; icon: AppIcons.trash }
        }
        Panel {
            Caption { text: "Sub-screen bar: back, subtitle, trailing text; trailing element; blank subtitle. Tab-root bar: 16 and 36 title inset" }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: bars.implicitHeight
                radius: 12
                color: gallery.colors.scaffold
                ColumnLayout {
                    id: bars
                    width: parent.width
                    spacing: 0
                    MosaroSubScreenAppBar {
                        Layout.fillWidth: true
                        isDark: gallery.dark
                        title: "Offer TK-2026-0142"
                        subtitle: "Akar Su Depoları · Ankara"
                        trailingText: "Draft"
                        backAction: gallery.noop
                    }
                    MosaroSubScreenAppBar {
                        Layout.fillWidth: true
                        isDark: gallery.dark
                        title: "A very long sub-screen title that has to be cut with an ellipsis"
                        subtitle: "   "
                        trailingElement: Component {
                            MosaroCheckbox { isDark: gallery.dark; checked: true }
                        }
                    }
                    MosaroTabRootAppBar {
                        Layout.fillWidth: true
                        isDark: gallery.dark
                        title: "Orders"
                        trailingAction: Component {
                            MosaroSecondaryButton { width: 110; isDark: gallery.dark; label: "Today"; tapAction: gallery.noop }
                        }
                    }
                    MosaroTabRootAppBar {
                        Layout.fillWidth: true
                        isDark: gallery.dark
                        title: "Reports"
                        metrics: ({ width: 900, height: 1200, viewPadding: { left: 0, top: 0, right: 56, bottom: 0 } })
                    }
                }
            }
        }
        Panel {
            Caption { text: "Scroll to top; attribute chips (plain, then on a selected tile); order status chips; a long status label in 120 px" }
            RowLayout {
                spacing: 16
                Rectangle {
                    implicitWidth: 64
                    implicitHeight: 64
                    radius: 12
                    color: gallery.colors.scaffold
                    MosaroScrollToTopButton { anchors.centerIn: parent; isDark: gallery.dark; tapAction: gallery.noop }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    Repeater {
                        model: [
                            { label: "Accent", variant: MosaroAttributeChipVariant.Accent },
                            { label: "Green", variant: MosaroAttributeChipVariant.Green },
                            { label: "Grey", variant: MosaroAttributeChipVariant.Grey },
                            { label: "Blue", variant: MosaroAttributeChipVariant.Blue },
                            { label: "Amber", variant: MosaroAttributeChipVariant.Amber },
                            { label: "Red", variant: MosaroAttributeChipVariant.Red },
                            { label: "Neutral", variant: MosaroAttributeChipVariant.Neutral },
                        ]
                        MosaroAttributeChip { required property var modelData; isDark: gallery.dark; label: modelData.label; variant: modelData.variant }
                    }
                }
            }
            MosaroListTile {
                Layout.fillWidth: true
                isDark: gallery.dark
                selected: true
                Flow {
                    spacing: 6
                    Repeater {
                        model: [MosaroAttributeChipVariant.Accent, MosaroAttributeChipVariant.Green, MosaroAttributeChipVariant.Blue,
                                MosaroAttributeChipVariant.Amber, MosaroAttributeChipVariant.Red]
                        MosaroAttributeChip { required property var modelData; isDark: gallery.dark; label: "Selected"; variant: modelData; onSelectedRow: true }
                    }
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: [
                        { label: "Accepted", variant: MosaroOrderStatusVariant.Accepted },
                        { label: "Preparing", variant: MosaroOrderStatusVariant.Preparing },
                        { label: "Pending approval", variant: MosaroOrderStatusVariant.PendingApproval },
                        { label: "On hold", variant: MosaroOrderStatusVariant.OnHold },
                        { label: "In production", variant: MosaroOrderStatusVariant.InProduction },
                        { label: "Production complete", variant: MosaroOrderStatusVariant.ProductionComplete },
                        { label: "Shipped", variant: MosaroOrderStatusVariant.Shipped },
                        { label: "Assembly complete", variant: MosaroOrderStatusVariant.AssemblyComplete },
                    ]
                    MosaroOrderStatusChip { required property var modelData; isDark: gallery.dark; label: modelData.label; variant: modelData.variant }
                }
            }
            MosaroOrderStatusChip {
                Layout.maximumWidth: 120
                isDark: gallery.dark
                label: "Production complete and shipped"
                variant: MosaroOrderStatusVariant.Shipped
            }
        }
    }
}
