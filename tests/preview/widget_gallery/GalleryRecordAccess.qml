import QtQuick
import Quorvalin
import QuorvalinPreview

// The record access sheet open over the gallery page, on fake members: `form` chooses its
// state (the GalleryRecordAccess<Form>.qml sections set it). 1280x800 gives the side sheet,
// 390x844 the bottom sheet.
//   "" the creator and two granted members; "Picker" the member picker; "Empty" no creator
//   row and no grants; "Revoke" the removal confirmation; "Loading" the members still loading.
Item {
    id: gallery

    property bool dark: false
    property string form: ""
    readonly property var colors: MosaroColorTokens.resolve(dark)
    readonly property var members: [
        { id: "u1", name: "Selin Karaca", email: "selin.karaca@akyol-tank.com.tr", createQuotes: true, createOrders: true },
        { id: "u2", name: "Mehmet Yılmaz", email: "mehmet.yilmaz@akyol-tank.com.tr", createQuotes: true },
        { id: "u3", name: "Johanna Weißenborn-Ackermann von Hohenstein-Lichtenfels", email: "johanna.weissenborn-ackermann@akyol-tank.com.tr", createQuotes: true, createOrders: true },
        { id: "u4", name: "Emre Doğan", email: "emre.dogan@akyol-tank.com.tr", createQuotes: true },
        { id: "u5", name: "Ayşe Kurt", email: "ayse.kurt@akyol-tank.com.tr", createOrders: true, createQuotes: true },
        { id: "boss", name: "Hakan Akyol", email: "hakan@akyol-tank.com.tr", isManager: true },
    ]
    property var presentation: null

    implicitHeight: 400

    Text {
        x: 24
        y: 24
        text: "Record access: " + (gallery.form.length > 0 ? gallery.form : "manage")
        color: gallery.colors.textPrimary
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 22
        font.weight: Font.Bold
    }
    Rectangle {
        x: 24
        y: 72
        width: Math.min(gallery.width - 48, 480)
        height: 200
        radius: 18
        color: gallery.colors.card
        Text {
            anchors.centerIn: parent
            text: "The offer under the sheet"
            color: gallery.colors.textMuted
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 14
        }
    }

    Timer {
        // After the page has its window.
        interval: 1
        running: true
        onTriggered: gallery.open()
    }
    Timer {
        // After the members have arrived.
        id: afterLoad
        interval: 300
        onTriggered: gallery.advance()
    }

    function open() {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        const empty = form === "Empty"
        const config = {
            target: "offer",
            recordId: "offer-1",
            creatorUserId: empty ? "former-colleague" : "u1",
            visibleToUserIds: empty ? [] : ["u2", "deleted-member", "u3"],
        }
        presentation = PreviewFixtures.showRecordAccessSheet(gallery, config, members, form === "Loading")
        afterLoad.start()
    }

    function advance() {
        const sheet = presentation.popup.content
        if (form === "Picker")
            sheet.session.openUserPicker()
        else if (form === "Revoke")
            RecordAccessSheet.confirmRevoke(sheet.session, sheet, "u2", "Mehmet Yılmaz")
    }
}
