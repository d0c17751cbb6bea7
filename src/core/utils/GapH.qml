import QtQuick

// An empty box of the given height: vertical space between elements of a column.
Item {
    property real size: 0
    implicitWidth: 1 // positioners skip items without width
    implicitHeight: size
    width: implicitWidth
    height: implicitHeight
}
