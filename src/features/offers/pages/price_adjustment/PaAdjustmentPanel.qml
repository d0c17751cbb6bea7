import QtQuick
import Quorvalin

// The five input cards, 8 px apart: services, payment type (only with payment types), discount,
// additional margin and manual price.
Column {
    id: panel

    property bool isDark: false
    property var controller: null

    objectName: "paAdjustmentPanel"
    spacing: 8

    PaExcludedServicesCard {
        width: panel.width
        isDark: panel.isDark
        controller: panel.controller
    }
    PaPaymentTypeCard {
        visible: panel.controller ? panel.controller.hasPaymentTypes : false
        width: panel.width
        isDark: panel.isDark
        controller: panel.controller
    }
    PaDiscountCard {
        width: panel.width
        isDark: panel.isDark
        controller: panel.controller
    }
    PaMarginCard {
        width: panel.width
        isDark: panel.isDark
        controller: panel.controller
    }
    PaManualPriceCard {
        width: panel.width
        isDark: panel.isDark
        controller: panel.controller
    }
}
