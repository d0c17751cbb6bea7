import QtQuick
import Quorvalin

// Paints its child into a layer of its own while isolating, so that a heavy tab that is not
// shown does not repaint with the rest of the shell.
Item {
    id: isolation

    property bool isolating: false
    default property alias content: holder.data

    layer.enabled: isolating

    Item {
        id: holder
        anchors.fill: parent
    }
}
