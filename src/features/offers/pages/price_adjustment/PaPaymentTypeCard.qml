import QtQuick
import Quorvalin

// The payment type in force: a row that opens the picker, and a badge with the type's discount
// or surcharge when it has one. The page leaves the card out without payment types.
PaSectionPanel {
    id: card

    property var controller: null

    readonly property string label: controller ? controller.paymentType : ""
    readonly property string badgeText: controller ? controller.paymentTypeBadgeText : ""
    readonly property bool badgeIsDiscount: controller ? controller.paymentTypeBadgeIsDiscount : false
    readonly property color badgeColor: badgeIsDiscount ? colors.successText : colors.warningText

    function openPicker() {
        if (!controller || !controller.hasPaymentTypes)
            return
        const options = controller.paymentTypeOptions
        const labels = options.map(option => option.label)
        const textOf = label => {
            for (let i = 0; i < options.length; ++i) {
                if (options[i].label === label)
                    return options[i].text
            }
            return label
        }
        AppEnumPicker.show(row, textOf, label => card.controller.selectPaymentType(label), card.label,
                           LabelTranslation.translate("create_offer_payment_type_label"), labels, true, card.isDark)
    }

    objectName: "paPaymentTypeCard"
    titleKey: "create_offer_payment_type_label"

    Item {
        id: row
        objectName: "paymentTypeRow"
        width: parent.width
        height: Math.max(44, rowContent.implicitHeight + 8)
        activeFocusOnTab: true
        AppFocusOutline {
            isDark: card.isDark
        }
        Accessible.role: Accessible.Button
        Accessible.name: labelText.text

        Keys.onReturnPressed: card.openPicker()
        Keys.onEnterPressed: card.openPicker()

        Column {
            id: rowContent
            anchors.left: parent.left
            anchors.right: expand.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Text {
                id: labelText
                objectName: "paymentTypeLabel"
                width: parent.width
                elide: Text.ElideRight
                text: card.label.length > 0 ? card.label : LabelTranslation.translate("no_payment_types")
                font.pixelSize: 13
                font.weight: Font.Medium
                color: card.colors.textPrimary
            }
            Rectangle {
                objectName: "paymentTypeBadge"
                visible: card.badgeText.length > 0
                width: Math.min(parent.width, Math.ceil(badgeLabel.implicitWidth) + 16)
                height: badgeLabel.implicitHeight + 8
                radius: 6
                color: "transparent"
                border.width: 1
                border.color: card.badgeColor
                Text {
                    id: badgeLabel
                    anchors.centerIn: parent
                    width: parent.width - 16
                    elide: Text.ElideRight
                    text: card.badgeText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: card.badgeColor
                }
            }
        }
        AppFontIcon {
            id: expand
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: AppIcons.chevronDown
            size: 20
            color: card.colors.textMuted
        }
        TapHandler {
            onTapped: card.openPicker()
        }
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }
}
