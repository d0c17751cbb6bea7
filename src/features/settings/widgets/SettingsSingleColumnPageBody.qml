import QtQuick

// One column at the top centre of the page, at most 720 wide and as high as the page.
Item {
    id: body

    default property alias child: column.data

    objectName: "settingsSingleColumnPageBody"

    Item {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(720, body.width)
        height: body.height
    }
}
