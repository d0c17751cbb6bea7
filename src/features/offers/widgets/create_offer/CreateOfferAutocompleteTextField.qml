import QtQuick
import QtQuick.Controls
import Quorvalin

// A labelled text field that offers up to eight of its suggestion texts in a list below it
// while it has focus: those whose search form contains the typed text's, or the first eight
// for an empty field. Picking one fills the field, runs selectionAction(text) and ends the
// editing. Without suggestion texts it is a plain field. 12 px of space follow it.
Item {
    id: root

    property bool isDark: false
    property string label
    property alias text: field.text
    property var suggestionTexts: []
    property bool required: false
    // function(text) returning an error key or nothing; a required field without one only
    // refuses a blank text.
    property var validator: null
    property bool translateErrors: true
    property int maxLength: -1
    property int textCapitalization: AppInputKeyboard.Words
    // function(text), run after a suggestion was picked.
    property var selectionAction: null

    readonly property alias inputField: field
    property var shownOptions: []
    property bool _choosing: false

    signal changed(string text)

    function validate() { return field.validate() }

    function _effectiveValidator() {
        if (typeof validator === "function")
            return validator
        if (required)
            return text => text.trim().length > 0 ? null : "required_field"
        return null
    }
    function _sameOptions(a, b) {
        if (a.length !== b.length)
            return false
        for (let i = 0; i < a.length; ++i) {
            if (a[i] !== b[i])
                return false
        }
        return true
    }
    function _recompute() {
        const next = field.inputItem.activeFocus && suggestionTexts.length > 0
            ? CreateOfferCustomerCardRules.filterOptions(suggestionTexts, field.text) : []
        if (!_sameOptions(next, shownOptions))
            shownOptions = next
    }
    function choose(option) {
        _choosing = true
        field.text = option
        field.inputItem.cursorPosition = option.length
        _choosing = false
        shownOptions = []
        if (typeof selectionAction === "function")
            selectionAction(option)
        field.inputItem.focus = false
    }

    implicitWidth: field.implicitWidth
    implicitHeight: field.implicitHeight + 12

    onSuggestionTextsChanged: _recompute()

    AppLabeledTextField {
        id: field
        width: root.width
        isDark: root.isDark
        label: root.label
        textCapitalization: root.textCapitalization
        validator: root._effectiveValidator()
        translateErrors: root.translateErrors
        maxLength: root.maxLength
        onChanged: text => {
            root.changed(text)
            if (!root._choosing)
                root._recompute()
        }
    }

    Connections {
        target: field.inputItem
        function onActiveFocusChanged() {
            // A press on a suggestion takes the focus first; the list stays for that press.
            if (field.inputItem.activeFocus)
                root._recompute()
            else
                Qt.callLater(root._recompute)
        }
    }

    Popup {
        id: overlay
        objectName: "createOfferSuggestions"
        parent: field
        y: field.height
        width: field.width > 0 ? field.width : (root.Window.window ? root.Window.window.width : 0)
        height: Math.min(200, list.contentHeight + 2)
        padding: 1
        focus: false
        modal: false
        closePolicy: Popup.NoAutoClose
        visible: root.shownOptions.length > 0
        background: Rectangle {
            radius: 12
            color: AppSurfaceColors.card(root.isDark)
            border.width: 0.5
            border.color: AppUiColorConstants.groupedListDivider(root.isDark)
        }

        contentItem: ListView {
            id: list
            clip: true
            model: root.shownOptions
            boundsBehavior: Flickable.StopAtBounds
            delegate: Item {
                required property string modelData
                required property int index
                objectName: "createOfferSuggestion"
                width: ListView.view.width
                height: 40

                Rectangle {
                    visible: index > 0
                    width: parent.width
                    height: 0.5
                    color: AppUiColorConstants.groupedListDivider(root.isDark)
                }
                Text {
                    anchors.fill: parent
                    leftPadding: 12
                    rightPadding: 12
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: modelData
                    color: AppUiColorConstants.textPrimary(root.isDark)
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 14
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onPressed: root.choose(modelData)
                }
            }
        }
    }
}
