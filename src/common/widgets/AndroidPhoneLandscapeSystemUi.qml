import QtQuick

// Around the application: on a phone in landscape it would hide the system bars. No desktop
// window is a phone, so here it only shows its content, filling its own space.
Item {
    default property alias content: body.data

    Item {
        id: body
        anchors.fill: parent
    }
}
