import QtQuick

// An empty box of the given width: horizontal space between elements of a row.
Item {
    property real size: 0
    implicitWidth: size
    implicitHeight: 1 // positioners skip items without height
    width: implicitWidth
    height: implicitHeight
}
