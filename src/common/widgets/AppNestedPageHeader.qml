import QtQuick
import Quorvalin

// The title bar of a nested page: the kit's nested header with the title at the start side,
// no trailing actions and no background of its own (the glass bar gives it). With showsBack
// the back arrow leads and the title moves 12 toward the start; back pops the nearest
// StackView when it holds more than one page, unless backAction is set.
QuorvalinKitHeader {
    id: header

    property bool showsBack: false
    // Replaces the pop of the nearest StackView.
    property var backAction: null
    readonly property real titleShift: showsBack ? 12 : 0

    isRoot: false
    implicitHeight: 56

    function nearestStackView() {
        for (let up = header.parent; up; up = up.parent) {
            if (up.pop !== undefined && up.depth !== undefined && up.initialItem !== undefined)
                return up
        }
        return null
    }

    function goBack() {
        if (backAction) {
            backAction()
            return
        }
        const stack = nearestStackView()
        if (stack && stack.depth > 1)
            stack.pop()
    }

    leading: [
        QuorvalinKitHeaderAction.Back {
            objectName: "headerBack"
            visible: header.showsBack
            width: visible ? implicitWidth : 0
            isDark: header.isDark
            pressAction: header.goBack
        }
    ]

    // The kit lays the title after the leading actions; move it toward the start side.
    Component.onCompleted: {
        for (let i = 0; i < header.children.length; ++i) {
            const child = header.children[i]
            if (child.text !== undefined && child.elide !== undefined) {
                child.objectName = "headerTitle"
                child.transform = shift
            }
        }
    }
    Translate {
        id: shift
        x: (header.LayoutMirroring.enabled ? 1 : -1) * header.titleShift
    }
}
