import QtQuick
import QtQuick.Controls.Basic
import Quorvalin

// The sheet thickness page pushed over a menu page, light or dark, optionally with three wall
// layers chosen, the ladder editor open with three bands, or the inventory editor of an unused
// thickness (with Delete).
Item {
    id: preview

    property bool dark: false
    property int layers: 1
    // "", "ladder" or "inventory".
    property string sheet: ""
    // Scrolls the page's list to its end.
    property bool scrolled: false

    function findNamed(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        stack.push(pageComponent, {}, StackView.Immediate)
    }

    Rectangle {
        anchors.fill: parent
        color: MosaroColorTokens.resolve(preview.dark).scaffold
    }

    Component {
        id: pageComponent
        ParametersThicknessRulesPage {}
    }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item {}
    }

    Timer {
        interval: 300
        running: stack.depth === 2
        onTriggered: {
            const page = stack.currentItem
            page.pageState.selectedLayerCount = preview.layers
            if (preview.scrolled)
                scrolling.start()
            if (preview.sheet === "ladder") {
                page.editSlot("baseLow")
                page.openLadderState.addMiddleTier()
            } else if (preview.sheet === "inventory") {
                page.openInventoryEditor(1.0)
            }
        }
    }

    // Once the rows are laid out.
    Timer {
        id: scrolling
        interval: 500
        onTriggered: {
            const list = preview.findNamed(stack.currentItem, "thicknessRulesList")
            list.contentY = Math.max(0, list.contentHeight - list.height)
        }
    }
}
