import QtQuick
import Quorvalin
import QuorvalinPreview

// The company profile page over a stored profile, light or dark: with both logos (logos=false:
// none), still loading (loading=true: the skeleton), or after a save with blank fields
// (invalid=true); atEnd=true scrolls to Save.
Item {
    id: preview

    property bool dark: false
    property bool loading: false
    property bool logos: true
    property bool invalid: false
    property bool atEnd: false

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        const fixtures = CompanyProfilePreviewFixtures
        fixtures.reset()
        fixtures.holdLoads(loading)
        fixtures.storeProfile({
            companyName: "Akvaron Su Depoları A.Ş.",
            address: "Organize Sanayi Bölgesi 4. Cadde No: 12, Nilüfer / Bursa",
            phone: "+90 224 555 12 34",
            contactLine: "satis@akvaron.com.tr / www.akvaron.com.tr",
            taxOfficeInfo: "Nilüfer V.D. 123 456 7890",
            jurisdictionCity: "Bursa",
            leftLogoBase64: logos ? fixtures.sampleLogoBase64("AKVARON", "#0E5A8A", "#FFFFFF") : "",
            rightLogoBase64: logos ? fixtures.sampleLogoBase64("ISO 9001", "#FFFFFF", "#1F2937") : ""
        })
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
        source: Qt.resolvedUrl("../../../src/features/settings/pages/company_profile/OfferCompanyProfilePage.qml")
    }
    Timer {
        interval: 300
        running: (preview.invalid || preview.atEnd) && loader.status === Loader.Ready
        onTriggered: {
            const page = loader.item
            if (preview.invalid) {
                page.controller.address = ""
                page.controller.taxOfficeInfo = "  "
                page.save()
            }
            if (preview.atEnd)
                page.body.contentY = Math.max(0, page.body.contentHeight - page.body.height)
        }
    }
}
