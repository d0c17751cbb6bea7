import QtQuick
import Quorvalin

// The content of the plan's kit dialog: the title (three lines at most) above the body, the QML
// file at bodyUrl made with bodyProperties; a body higher than the window allows scrolls.
Item {
    id: dialog

    property string title
    property url bodyUrl
    property var bodyProperties: ({})
    // Set by AppKitDialogPopup: its text styles.
    property Item dialogFrame: null
    property bool isDark: AppSettings.isDark
    property Item body: null

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property var titleStyle: dialogFrame ? dialogFrame.titleStyle : kit.typography.lg

    objectName: "assemblyKitActionsDialog"
    implicitWidth: 280
    implicitHeight: scroll.implicitHeight

    AppSheetShrinkWrapScroll {
        id: scroll
        width: parent.width
        height: parent.height

        Column {
            id: column
            spacing: 16

            Text {
                objectName: "assemblyKitActionsDialogTitle"
                width: column.width
                visible: dialog.title !== ""
                text: dialog.title
                wrapMode: Text.WordWrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.family: dialog.titleStyle.family
                font.pixelSize: dialog.titleStyle.size
                font.weight: Font.DemiBold
                font.capitalization: Font.MixedCase
                color: dialog.kit.colors.foreground
            }
        }
    }

    Component.onCompleted: {
        const component = Qt.createComponent(bodyUrl)
        body = component.createObject(column, bodyProperties)
        if (!body) {
            console.warn("The dialog's body could not be made: " + component.errorString())
            return
        }
        body.width = Qt.binding(() => column.width)
    }
}
