import QtQuick
import QtQuick.Templates as T
import Quorvalin

// A compact search box above a list. Every keystroke reports the new text at once
// (changeAction); emptying the field reports "" and then clearAction. The clear icon shows
// only while there is text. The owner keeps the query and passes it back as `query`: a
// different query replaces the text, caret at the end.
Item {
    id: root

    property bool isDark: false
    property string query
    property string hintKey
    property int textCapitalization: AppInputKeyboard.None
    // function(text)
    property var changeAction: null
    // function()
    property var clearAction: null

    readonly property alias inputItem: field
    readonly property var kit: isDark ? QuorvalinKitTheme.dark : QuorvalinKitTheme.light

    implicitWidth: 240
    implicitHeight: AppToolbarControlHeight.value - 4

    function _reportEdit(text) {
        if (typeof changeAction === "function")
            changeAction(text)
        if (text.length === 0 && typeof clearAction === "function")
            clearAction()
    }
    function _clear() {
        if (field.text.length === 0)
            return
        field.text = ""
        _reportEdit("")
    }
    function _takeQuery() {
        if (field.text === query)
            return
        field.text = query
        field.cursorPosition = field.text.length
    }

    onQueryChanged: _takeQuery()
    Component.onCompleted: _takeQuery()

    Rectangle {
        id: box
        objectName: "searchBox"
        anchors.fill: parent
        radius: 10
        color: root.kit.colors.card
        border.width: root.kit.borderWidth
        border.color: field.activeFocus ? root.kit.colors.primary : root.kit.colors.border
    }

    AppFontIcon {
        id: searchIcon
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        glyph: AppIcons.search
        size: 16
        color: AppUiColorConstants.textHint(root.isDark)
    }

    T.TextField {
        id: field
        objectName: "searchInput"
        anchors.left: searchIcon.right
        anchors.leftMargin: 6
        anchors.right: clearButton.visible ? clearButton.left : parent.right
        anchors.rightMargin: clearButton.visible ? 4 : 8
        anchors.verticalCenter: parent.verticalCenter
        implicitHeight: contentHeight + topPadding + bottomPadding
        topPadding: 6
        bottomPadding: 6
        leftPadding: 0
        rightPadding: 0
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 15
        color: root.kit.colors.foreground
        selectionColor: root.kit.colors.primary
        selectedTextColor: root.kit.colors.primaryForeground
        verticalAlignment: TextInput.AlignVCenter
        selectByMouse: true
        inputMethodHints: AppInputKeyboard.inputMethodHints(AppInputKeyboard.Text, root.textCapitalization,
                                                            true, true, true, false)
        AppUnfocusOnTapOutside.enabled: true
        Accessible.name: placeholderLabel.text

        cursorDelegate: Rectangle {
            width: 1.5
            color: root.kit.colors.primary
            visible: field.cursorVisible
        }

        Text {
            id: placeholderLabel
            objectName: "searchHint"
            anchors.fill: parent
            anchors.topMargin: field.topPadding
            anchors.bottomMargin: field.bottomPadding
            visible: field.text.length === 0 && field.preeditText.length === 0
            text: root.hintKey.length > 0 ? LabelTranslation.translate(root.hintKey) : ""
            font: field.font
            color: AppUiColorConstants.textHint(root.isDark)
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }

        onTextEdited: root._reportEdit(text)
    }

    Item {
        id: clearButton
        objectName: "clearButton"
        visible: field.text.length > 0
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: parent.height
        Accessible.role: Accessible.Button
        Accessible.name: LabelTranslation.translate("clear")
        Accessible.onPressAction: root._clear()

        AppFontIcon {
            anchors.centerIn: parent
            glyph: AppIcons.clear
            size: 16
            color: root.kit.colors.mutedForeground
        }
        TapHandler { onTapped: root._clear() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    AppFocusOutline {
        focusItem: field
        isDark: root.isDark
        targetRadius: box.radius
    }
}
