import QtQuick
import Quorvalin

// Holds a form card to 520 px, centred at the top of the width it is given. Inside a Mosaro
// composition pane the pane already limits it: the card then takes the full width.
//   FormCardWidthLimiter { width: parent.width; FormCard { ... } }
Item {
    id: root

    property real maxWidth: 520
    default property alias content: holder.data
    readonly property bool insidePane: parent !== null && AppScopeLookup.enclosing(root, "MosaroCompositionPaneScope") !== null
    readonly property Item child: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: child ? child.implicitWidth : 0
    implicitHeight: child ? child.height : 0

    Item {
        id: holder
        width: root.insidePane ? root.width : Math.min(root.width, root.maxWidth)
        height: root.child ? root.child.height : 0
        x: (root.width - width) / 2
        onWidthChanged: root._fitChild()
    }

    function _fitChild() {
        if (child)
            child.width = holder.width
    }
    onChildChanged: _fitChild()
}
