import QtQuick
import QtQuick.Templates as T
import Quorvalin

// The multi-line input of the forms: a label above a kit-styled text area that shows minLines
// lines even when empty and grows up to maxLines (then scrolls; no maxLines: it keeps growing).
// `text` is the caller's text. The formatters run on the user's edits only; with every letter
// upper case (AppInputKeyboard.Characters) an AppUpperCaseTextFormatter is added unless the list
// has one. No prefix, suffix or error display.
Item {
    id: root

    property bool isDark: false
    property string label
    property alias text: area.text
    property string hint
    property int textCapitalization: AppInputKeyboard.Sentences
    property list<QtObject> inputFormatters

    // Qt 6.4 does not pass a QML list property where C++ takes a list of objects; an array it does.
    function formatterArray(list) {
        const objects = []
        for (let i = 0; i < list.length; ++i)
            objects.push(list[i])
        return objects
    }
    property int maxLength: -1
    property int minLines: 4
    // Negative: no limit, the area grows with its text.
    property int maxLines: -1
    property int textInputAction: Qt.EnterKeyDefault
    property color fillColor: "transparent"
    property bool hasFillColor: false
    readonly property alias inputItem: area

    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light
    readonly property real lineHeight: Math.ceil(metrics.lineSpacing)
    readonly property real minAreaHeight: minLines * lineHeight + area.topPadding + area.bottomPadding
    readonly property real maxAreaHeight: maxLines < 0 ? Number.POSITIVE_INFINITY
                                                       : Math.max(minAreaHeight, maxLines * lineHeight + area.topPadding + area.bottomPadding)

    implicitWidth: 280
    implicitHeight: column.implicitHeight

    FontMetrics {
        id: metrics
        font: area.font
    }

    AppUpperCaseTextFormatter { id: upperCase }

    AppInputFormatterBridge {
        target: area
        formatters: upperCase.appendedWhenNeeded(root.formatterArray(root.inputFormatters), root.textCapitalization === AppInputKeyboard.Characters)
        maxLength: root.maxLength
    }

    Column {
        id: column
        width: root.width

        Text {
            objectName: "labelText"
            visible: root.label.length > 0
            width: parent.width
            text: root.label
            font: root.kit.textFieldStyle.labelStyle.font
            color: root.kit.textFieldStyle.labelStyle.color
            bottomPadding: root.kit.textFieldStyle.labelPadding.bottom
            elide: Text.ElideRight
            Accessible.ignored: true
        }

        Flickable {
            id: flick
            width: parent.width
            // The wrapped text's height: the area's implicit height is that of one unwrapped line.
            readonly property real textHeight: area.contentHeight + area.topPadding + area.bottomPadding

            height: Math.min(root.maxAreaHeight, Math.max(root.minAreaHeight, textHeight))
            contentWidth: width
            contentHeight: Math.max(textHeight, height)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            T.TextArea.flickable: T.TextArea {
                id: area
                objectName: "kitArea"

                readonly property var kitStyle: root.kit.textFieldStyle

                enabled: root.enabled
                leftPadding: 12
                rightPadding: 12
                topPadding: 10
                bottomPadding: 10
                wrapMode: TextEdit.Wrap
                font: root.kit.typography.sm.font
                color: root.kit.typography.sm.color
                selectionColor: Qt.rgba(kitStyle.focusedBorderColor.r, kitStyle.focusedBorderColor.g, kitStyle.focusedBorderColor.b, 0.3)
                selectedTextColor: color
                placeholderText: root.hint
                placeholderTextColor: kitStyle.hintStyle.color
                selectByMouse: true
                inputMethodHints: AppInputKeyboard.inputMethodHints(AppInputKeyboard.Text, root.textCapitalization,
                                                                    true, true, true, false, true)
                EnterKey.type: root.textInputAction
                Accessible.name: root.label
                AppUnfocusOnTapOutside.enabled: true

                Text {
                    x: area.leftPadding
                    y: area.topPadding
                    width: area.width - area.leftPadding - area.rightPadding
                    text: area.placeholderText
                    font: area.kitStyle.hintStyle.font
                    color: area.placeholderTextColor
                    wrapMode: Text.Wrap
                    visible: !area.length && !area.preeditText
                }

                background: Rectangle {
                    radius: area.kitStyle.radius
                    color: root.hasFillColor ? root.fillColor
                         : area.enabled ? area.kitStyle.fill : area.kitStyle.disabledFill
                    border.width: area.kitStyle.borderWidth
                    border.color: !area.enabled ? area.kitStyle.disabledBorderColor
                                : area.activeFocus ? area.kitStyle.focusedBorderColor
                                : area.kitStyle.borderColor
                }
            }
        }
    }

    // Around the scrolling box; the box clips what lies outside it.
    AppFocusOutline {
        target: flick
        focusItem: area
        isDark: root.isDark
        targetRadius: area.kitStyle.radius
        x: column.x + flick.x - kit.focusOutlineSpacing
        y: column.y + flick.y - kit.focusOutlineSpacing
    }
}
