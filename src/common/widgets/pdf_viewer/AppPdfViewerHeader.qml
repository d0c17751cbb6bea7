import QtQuick
import QtQuick.Controls
import Quorvalin

// The PDF page's title bar: the sub-screen bar with its back button, the title, a subtitle when
// it has text, and one icon button per action at the trailing end.
//   AppPdfViewerHeader {
//       title: ...; subtitle: ...; isDark: ...
//       actions: [ AppPdfViewerHeaderAction { icon: AppIcons.share; tooltip: ...; tapAction: (button) => ... } ]
//   }
MosaroSubScreenAppBar {
    id: header

    property list<QtObject> actions

    objectName: "appPdfViewerHeader"
    showBackButton: true
    trailingElement: actions.length > 0 ? actionRow : null

    Component {
        id: actionRow

        Row {
            objectName: "pdfViewerHeaderActions"
            spacing: 4

            Repeater {
                model: header.actions

                delegate: Item {
                    id: button

                    required property var modelData

                    objectName: "pdfViewerHeaderAction"
                    width: 40
                    height: 40
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.tooltip

                    function press() {
                        if (typeof button.modelData.tapAction === "function")
                            button.modelData.tapAction(button)
                    }

                    Keys.onReturnPressed: press()
                    Keys.onEnterPressed: press()

                    AppItemRipple {
                        anchors.fill: parent
                        isDark: header.isDark
                        cornerRadius: width / 2
                        foreground: MosaroColorTokens.resolve(header.isDark).textPrimary
                    }
                    AppFontIcon {
                        anchors.centerIn: parent
                        glyph: button.modelData.icon
                        size: 24
                        color: MosaroColorTokens.resolve(header.isDark).textPrimary
                        semanticsLabel: button.modelData.tooltip
                    }
                    AppFocusOutline {
                        isDark: header.isDark
                        targetRadius: button.width / 2
                    }
                    Accessible.onPressAction: press()
                    HoverHandler {
                        id: hover
                        cursorShape: Qt.PointingHandCursor
                    }
                    TapHandler {
                        objectName: "pdfViewerHeaderActionTap"
                        onTapped: button.press()
                    }
                    ToolTip.visible: hover.hovered && button.modelData.tooltip.length > 0
                    ToolTip.text: button.modelData.tooltip
                    ToolTip.delay: 600
                }
            }
        }
    }
}
