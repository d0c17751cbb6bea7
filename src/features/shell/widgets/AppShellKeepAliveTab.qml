import QtQuick
import Quorvalin

// Keeps a tab's page once built; `active` tells the page whether its tab is the selected one, so
// that it runs its animations only then.
Item {
    id: tab

    property bool active: false
    default property alias content: holder.data

    Item {
        id: holder
        anchors.fill: parent
    }
}
