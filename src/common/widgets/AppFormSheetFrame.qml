import QtQuick
import QtQuick.Layouts
import Quorvalin

// The frame of a small form in a sheet: the title, the form, then the actions one under the
// other and an optional extra button (a delete, say), all the sheet's width, scrolling when
// they do not fit. In a bottom sheet it draws the sheet chrome with the drag handle.
//   AppFormSheetFrame {
//       title: LabelTranslation.translate("template_name")
//       actions: [ AppPrimaryButton { ... } ]
//       AppLabeledTextField { ... }
//   }
AppAdaptiveSheetBodyChrome {
    id: frame

    property string title
    default property alias formContent: formHolder.data
    property list<Item> actions
    property Item extraButton: null
    // Keep the bottom safe area free outside the scrolling content (most frames do).
    property bool reserveBottomSafeArea: true
    readonly property var layout: AppFormSheet.frameLayout(sideSheet, reserveBottomSafeArea,
                                                   presentation ? presentation.bottomSafeArea : 0,
                                                   presentation ? presentation.keyboardInset : 0)
    readonly property bool hasFooter: actions.length > 0 || extraButton !== null

    objectName: "appFormSheetFrame"

    function placeFooter() {
        for (let i = 0; i < actions.length; ++i) {
            actions[i].parent = actionColumn
            actions[i].Layout.fillWidth = true
        }
        if (extraButton) {
            extraButton.parent = extraHolder
            extraButton.Layout.fillWidth = true
        }
    }
    onActionsChanged: placeFooter()
    onExtraButtonChanged: placeFooter()

    content: Item {
        objectName: "formSheetInsets"
        implicitWidth: body.implicitWidth + frame.layout.left + frame.layout.right
        implicitHeight: body.implicitHeight + frame.layout.top + frame.layout.bottom

        AppSheetScrollBody {
            id: body
            x: frame.layout.left
            y: frame.layout.top
            width: parent.width - frame.layout.left - frame.layout.right
            height: Math.max(0, parent.height - frame.layout.top - frame.layout.bottom)
            maxHeight: isFinite(frame.childMaxHeight) ? Math.max(0, frame.childMaxHeight - frame.layout.top - frame.layout.bottom)
                                                     : Infinity
            bottomInset: frame.layout.scrollBottomInset

            ColumnLayout {
                objectName: "formSheetColumn"
                spacing: 0

                Text {
                    objectName: "formSheetTitle"
                    Layout.fillWidth: true
                    text: frame.title
                    wrapMode: Text.WordWrap
                    // The small-body step at 600 whatever the appearance.
                    font.family: frame.kit.typography.sm.family
                    font.pixelSize: frame.kit.typography.sm.size
                    font.letterSpacing: frame.kit.typography.sm.letterSpacing
                    font.weight: Font.DemiBold
                    font.capitalization: Font.MixedCase
                    lineHeight: 1.5
                    color: frame.kit.colors.foreground
                }
                Item { Layout.preferredHeight: 12 }
                ColumnLayout {
                    id: formHolder
                    objectName: "formSheetContent"
                    Layout.fillWidth: true
                    spacing: 0
                }
                Item {
                    visible: frame.hasFooter
                    Layout.preferredHeight: 12
                }
                ColumnLayout {
                    id: actionColumn
                    objectName: "formSheetActions"
                    visible: frame.actions.length > 0
                    Layout.fillWidth: true
                    spacing: 8
                }
                Item {
                    visible: frame.actions.length > 0 && frame.extraButton !== null
                    Layout.preferredHeight: 8
                }
                ColumnLayout {
                    id: extraHolder
                    visible: frame.extraButton !== null
                    Layout.fillWidth: true
                    spacing: 0
                }
            }
        }
    }

    Component.onCompleted: placeFooter()
}
