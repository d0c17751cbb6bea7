import QtQuick
import Quorvalin
import QuorvalinPreview

// The volume pricing, payment types or production stages page over sample lists, light or dark,
// optionally with a tile being dragged or a sheet open: "base" (the base tier), "tier", "payment" (a discount) or "stage".
Item {
    id: preview

    property bool dark: false
    // "tiers", "payments" or "stages".
    property string list: "tiers"
    property string sheet: ""
    // The second tile held past the third.
    property bool dragging: false

    readonly property var pages: ({
        tiers: "ParametersVolumePricingPage.qml",
        payments: "ParametersPaymentTypesPage.qml",
        stages: "ParametersProductionStagesPage.qml"
    })

    Component.onCompleted: {
        AppSettings.themeMode = dark ? AppSettings.Dark : AppSettings.Light
        ParametersListsPreviewFixtures.storeVolumePricingTiers([[0, 30, 15], [10, 25, 12.5], [25, 20, 10], [50, 15, 8]])
        ParametersListsPreviewFixtures.storePaymentTypes([
            { label: "SİPARİŞTE PEŞİN OLARAK", adjustment: -5 },
            { label: "30 GÜN VADELİ ÇEK", adjustment: 0 },
            { label: "60 GÜN VADELİ ÇEK", adjustment: 3.5 },
            { label: "KREDİ KARTI TEK ÇEKİM", adjustment: 2 }
        ])
    }

    Rectangle {
        anchors.fill: parent
        color: MosaroColorTokens.resolve(preview.dark).scaffold
    }
    // The stored lists are in place before the page copies them.
    Timer {
        interval: 150
        running: true
        onTriggered: loader.active = true
    }
    Loader {
        id: loader
        anchors.fill: parent
        active: false
        source: Qt.resolvedUrl("../../../src/features/settings/pages/parameters_lists/" + preview.pages[preview.list])
    }
    function find(item, name) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === name)
                return child
            const inner = find(child, name)
            if (inner)
                return inner
        }
        return null
    }
    Timer {
        interval: 300
        running: loader.status === Loader.Ready && preview.dragging
        onTriggered: {
            const list = preview.find(loader.item, "reorderableTileList")
            list.beginDrag(1)
            list.moveDrag(70)
        }
    }
    Timer {
        interval: 300
        running: loader.status === Loader.Ready && preview.sheet.length > 0
        onTriggered: {
            const page = loader.item
            if (preview.sheet === "base")
                page.editTier(0)
            else if (preview.sheet === "tier")
                page.editTier(1)
            else if (preview.sheet === "payment")
                page.editPaymentType(0)
            else if (preview.sheet === "stage")
                page.editStage(2)
        }
    }
}
