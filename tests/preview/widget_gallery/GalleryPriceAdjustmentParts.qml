import QtQuick
import Quorvalin

// The price page's small pieces in their states: steppers, chips, the compact bar, the
// below-cost notices, the service rows and the confirm button by mode and save.
Item {
    id: gallery

    property bool dark: false

    readonly property var colors: MosaroColorTokens.resolve(dark)

    implicitHeight: column.implicitHeight + 32

    PriceAdjustmentStandIn { id: plain }
    PriceAdjustmentStandIn { id: belowCost; isBelowCost: true; previewExclVat: 75000; previewInclVat: 90000 }
    PriceAdjustmentStandIn { id: editing; mode: 1 }
    PriceAdjustmentStandIn { id: revision; mode: 2 }
    PriceAdjustmentStandIn { id: saving; mode: 1; isSavingEditedOffer: true }
    PriceAdjustmentStandIn { id: invalid; isManualPriceValid: false }

    Column {
        id: column
        x: 16
        y: 16
        width: Math.min(480, gallery.width - 32)
        spacing: 12

        Row {
            spacing: 12
            PaCounterButton { isDark: gallery.dark; plus: false; tapAction: () => {} }
            PaCounterButton { isDark: gallery.dark; plus: true; tapAction: () => {} }
            PaCounterButton { isDark: gallery.dark; plus: false }
            PaCounterButton { isDark: gallery.dark; plus: true }
        }
        Row {
            width: column.width
            spacing: 10
            PaPresetChip { width: (column.width - 30) / 4; isDark: gallery.dark; label: "-3%"; tapAction: () => {} }
            PaPresetChip { width: (column.width - 30) / 4; isDark: gallery.dark; label: "-5%"; tapAction: () => {} }
            PaPresetChip { width: (column.width - 30) / 4; isDark: gallery.dark; label: "-10%"; offered: false; tapAction: () => {} }
            PaPresetChip { width: (column.width - 30) / 4; isDark: gallery.dark; label: "Reset"; warningLabel: true; tapAction: () => {} }
        }
        PaPriceStickySummaryBar { width: column.width; height: 76; isDark: gallery.dark; controller: plain }
        PaPriceStickySummaryBar { width: column.width; height: 76; isDark: gallery.dark; controller: belowCost }
        PaBelowCostNotice { width: column.width; isDark: gallery.dark }
        PaBelowCostNotice { width: column.width; isDark: gallery.dark; bordered: true }
        Rectangle {
            width: column.width
            height: services.height + 32
            radius: 18
            color: gallery.colors.card
            Column {
                id: services
                x: 16
                y: 16
                width: parent.width - 32
                PaServiceSwitchRow { width: parent.width; isDark: gallery.dark; titleKey: "shipping_included"; subtitleKey: "shipping_included_subtitle"; changeAction: () => {} }
                PaServiceSwitchRow { width: parent.width; isDark: gallery.dark; excluded: true; titleKey: "assembly_excluded"; subtitleKey: "assembly_excluded_subtitle"; changeAction: () => {} }
            }
        }
        PaConfirmButton { width: column.width; isDark: gallery.dark; controller: plain }
        PaConfirmButton { width: column.width; isDark: gallery.dark; controller: editing }
        PaConfirmButton { width: column.width; isDark: gallery.dark; controller: revision }
        PaConfirmButton { width: column.width; isDark: gallery.dark; controller: saving }
        PaConfirmButton { width: column.width; isDark: gallery.dark; controller: invalid }
    }
}
