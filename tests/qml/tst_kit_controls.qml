import QtQuick
import QtTest
import Quorvalin

Item {
    id: root
    width: 400
    height: 400

    property bool dark: false
    property int backPresses: 0

    Column {
        QuorvalinKitTextField { id: field; width: 200; isDark: root.dark }
        QuorvalinKitItem { id: item; width: 200; isDark: root.dark; text: "Item" }
        QuorvalinKitHeader {
            id: header
            width: 300
            isDark: root.dark
            title: "Title"
            leading: QuorvalinKitHeaderAction.Back {
                id: back
                isDark: root.dark
                pressAction: function() { root.backPresses += 1 }
            }
        }
    }

    TestCase {
        name: "KitControls"
        when: windowShown

        function init() {
            root.dark = false
            field.hasError = false
            field.focus = false
            item.selected = false
        }

        function test_labelsAndDesktopTheme() {
            compare(QuorvalinKitTheme.light.label, "Quorvalin Light Desktop")
            compare(QuorvalinKitTheme.dark.label, "Quorvalin Dark Desktop")
            compare(QuorvalinKitTheme.resolve(true).label, "Quorvalin Dark Desktop")
            compare(QuorvalinKitTheme.isTouchPlatform, false)
            compare(QuorvalinKitTheme.light.typography.xl8.size, 96)
        }

        function test_textFieldOutlineFollowsFocusAndError() {
            compare(field.background.border.color, Qt.color("#C2CCD9"))
            compare(field.background.color, Qt.color("#FFFFFF"))
            compare(field.background.radius, 12)
            field.forceActiveFocus()
            compare(field.background.border.color, MosaroColorTokens.resolve(false).accent)
            field.hasError = true
            compare(field.background.border.color, MosaroColorTokens.resolve(false).danger)
            root.dark = true
            compare(field.background.color, Qt.color("#161B2E"))
            compare(field.background.border.color, MosaroColorTokens.resolve(true).danger)
        }

        function test_onlySelectionTintsAnItem() {
            const card = MosaroColorTokens.resolve(false).card
            compare(item.background.color, card)
            mouseMove(item, 10, 10)
            tryCompare(item, "hovered", true)
            compare(item.background.color, card)
            item.selected = true
            compare(item.background.color, AppItemRippleConstants.hoverFill(card, MosaroColorTokens.resolve(false).textPrimary, false))
        }

        function test_headerTitleAndBackAction() {
            compare(header.titleStyle.size, 20)
            header.isRoot = true
            compare(header.titleStyle.size, 24)
            compare(header.titleStyle.weight, 600)
            header.isRoot = false
            const before = root.backPresses
            mouseClick(back)
            compare(root.backPresses, before + 1)
        }
    }
}
