import QtQml

// An announcements page controller for view tests and previews: the lists are arrays of rows
// with the list model's role names; open, close and send are counted.
QtObject {
    property var composeController: null
    property var historyController: []
    property var inboxController: []
    property bool isLoading: false
    property bool isSending: false
    property bool mayCompose: false
    property bool hasUser: true
    property string senderDisplayName: ""
    property string cooldownRemainingText: ""
    property bool isShown: false
    property string languageCode: "en"
    property int opened: 0
    property int closed: 0
    property int sends: 0

    function open() { opened++ }
    function close() { closed++ }
    function send(context) { sends++ }
    function refreshUser() {}
}
