import QtQuick
import QtQuick.Controls
import Quorvalin

// One announcement, opened from the lists (with the record at hand) or from a desktop
// notification (id only). Follows the live record, so the delivery figures change in place.
MosaroNestedPageHost {
    id: page

    property string announcementId
    // The record a list handed in (AnnouncementListModel.announcementAt), shown until the live
    // one arrives and after it was deleted.
    property var initialAnnouncement: undefined
    // The page's state (an AnnouncementDetailPageController); previews and tests hand in their
    // own, otherwise the page makes one when it is built.
    property var detailController: null
    readonly property int viewState: detailController ? detailController.viewState
                                                      : AnnouncementDetailPageController.NotFound

    function close() {
        if (detailController && typeof detailController.close === "function")
            detailController.close()
    }

    objectName: "announcementDetailPage"
    isDark: AppSettings.isDark
    title: LabelTranslation.translate("announcement_detail_title")
    metrics: ({
        width: Window.window ? Window.window.width : page.width,
        height: Window.window ? Window.window.height : page.height
    })
    scrollView: page.viewState === AnnouncementDetailPageController.Shown && bodyLoader.item ? bodyLoader.item : null
    backAction: () => MosaroCompositionBack.popEmbeddedPaneOrRoute(page.StackView.view, {
        width: page.Window.width,
        height: page.Window.height
    })
    Component.onCompleted: {
        if (!detailController) {
            const properties = { announcementId: page.announcementId, languageCode: AppSettings.numberLangCode }
            if (page.initialAnnouncement !== undefined && page.initialAnnouncement !== null)
                properties.initialAnnouncement = page.initialAnnouncement
            detailController = controllerComponent.createObject(page, properties)
        }
        detailController.open()
    }
    Component.onDestruction: close()
    StackView.onRemoved: close()

    Binding {
        target: page.detailController
        property: "languageCode"
        value: AppSettings.numberLangCode
        when: page.detailController !== null
    }
    Connections {
        target: AuthController
        function onCurrentUserChanged() {
            if (page.detailController)
                page.detailController.refreshUser()
        }
    }

    Component {
        id: controllerComponent
        AnnouncementDetailPageController {}
    }

    SettingsSingleColumnPageBody {
        anchors.fill: parent

        Loader {
            id: bodyLoader
            anchors.fill: parent
            sourceComponent: page.viewState === AnnouncementDetailPageController.Shown ? detailBody : message
        }
    }

    Component {
        id: detailBody
        AnnouncementDetailPageBody {
            isDark: page.isDark
            announcement: page.detailController ? page.detailController.announcement : ({})
            noTokenUserNames: page.detailController ? page.detailController.noTokenUserNames : []
            isAdministrator: page.detailController ? page.detailController.showsDeliveryFigures : false
            topInset: page.contentTopInset
        }
    }
    Component {
        id: message
        Item {
            Text {
                objectName: "announcementDetailMessage"
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: LabelTranslation.translate(page.viewState === AnnouncementDetailPageController.AccessDenied
                                                 ? "announcement_access_denied" : "announcement_not_found")
                textFormat: Text.PlainText
                color: MosaroColorTokens.resolve(page.isDark).textMuted
                font.family: AppUiTypographyConstants.platformFontFamily
                font.pixelSize: 14
            }
        }
    }
}
