import QtQml

// A detail page controller for view tests and previews. viewState: 0 not found, 1 shown,
// 2 access denied.
QtObject {
    property string announcementId: ""
    property var initialAnnouncement: undefined
    property int viewState: 0
    property var announcement: ({})
    property bool showsDeliveryFigures: false
    property var noTokenUserNames: []
    property string languageCode: "en"

    function open() {}
    function close() {}
    function refreshUser() {}
}
