import QtQuick
import Quorvalin

// The archive e-mail page filled in (its load fails here, without the cloud), light or dark,
// optionally with the recipient editor open.
Item {
    id: preview

    property bool dark: false
    property bool editor: false
    property bool loading: false

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        loader.active = true
    }

    Rectangle {
        anchors.fill: parent
        color: MosaroColorTokens.resolve(preview.dark).scaffold
    }
    Loader {
        id: loader
        anchors.fill: parent
        active: false
        source: Qt.resolvedUrl("../../../src/features/settings/pages/archive_email/OfferArchiveEmailPage.qml")
    }
    Timer {
        interval: 400
        running: loader.status === Loader.Ready && !preview.loading
        onTriggered: {
            const c = loader.item.controller
            c.enabled = true
            c.smtpHost = "smtp.firma.test"
            c.smtpUsername = "arsiv@firma.test"
            c.smtpPassword = "secret-pass"
            c.fromEmail = "teklif@firma.test"
            c.updateUseSsl(true)
            c.addRecipient("muhasebe@firma.test")
            c.addRecipient("arsiv@firma.test")
            if (preview.editor)
                loader.item.showRecipientSheet(0)
        }
    }
}
