import QtQuick
import Quorvalin

// The settings menu: the account card, the sections of rows, sign-out, account deletion and the
// version line. Always scrollable, with a bounce; another user's menu starts at the top.
Flickable {
    id: body

    property bool isDark: false
    property SettingsPageState state: null
    property real topInset: 0
    property real bottomInset: 0
    // function(row, context): the row's tap.
    property var rowAction: null
    readonly property string userId: state ? state.userId : ""

    function jumpToTop() {
        contentY = -topMargin
    }

    objectName: "settingsMenuList"
    contentWidth: width
    contentHeight: column.implicitHeight
    topMargin: topInset
    bottomMargin: bottomInset + 88
    boundsBehavior: Flickable.DragAndOvershootBounds
    flickableDirection: Flickable.VerticalFlick
    clip: true
    onUserIdChanged: jumpToTop()

    Column {
        id: column
        width: body.width
        spacing: 0

        SettingsMosaroAccountCard {
            width: parent.width
            visible: body.state !== null && body.state.signedIn
            isDark: body.isDark
            displayName: body.state ? body.state.userName : ""
            photoUrl: body.state ? body.state.userPhotoUrl : ""
            photoBase64: body.state ? body.state.userPhotoBase64 : ""
            tapAction: () => body.state.openProfile(body)
        }

        Repeater {
            model: body.state ? body.state.sections : []

            Column {
                id: section

                required property var modelData
                required property int index

                width: column.width

                MosaroSectionLabel {
                    width: parent.width
                    isDark: body.isDark
                    text: LabelTranslation.translate(section.modelData.labelKey)
                }
                AppShortcutGroup {
                    width: parent.width
                    isDark: body.isDark

                    Repeater {
                        model: section.modelData.rows

                        SettingsMosaroShortcutRow {
                            required property var modelData

                            objectName: "settingsRow_" + modelData.labelKey
                            width: parent ? parent.width : 0
                            isDark: body.isDark
                            icon: AppIcons[modelData.icon] || ""
                            label: LabelTranslation.translate(modelData.labelKey)
                            valueText: modelData.value
                            selected: modelData.selected
                            contextTapAction: context => body.rowAction(modelData, context)
                        }
                    }
                }
            }
        }

        Item {
            width: 1
            height: 8
            visible: banner.active
        }
        // The notice a feature asks for below the sections (the notification permission banner).
        Loader {
            id: banner
            objectName: "settingsMenuBanner"
            width: parent.width
            active: body.state !== null && body.state.bannerSource.length > 0
            source: active ? body.state.bannerSource : ""
            onLoaded: {
                item.isDark = Qt.binding(() => body.isDark)
                item.busy = Qt.binding(() => body.state !== null && body.state.bannerBusy)
                item.opensSettings = Qt.binding(() => body.state !== null && body.state.bannerOpensSettings)
                item.action = () => body.state.runBannerAction()
            }
        }
        Item {
            width: 1
            height: 8
            visible: signOut.visible
        }
        SettingsMosaroSignOutButton {
            id: signOut
            width: parent.width
            visible: body.state !== null && body.state.showsAccountActions
            isDark: body.isDark
            signOutAction: () => body.state.signOut()
        }
        Item {
            width: 1
            height: 8
            visible: deleteAccount.visible
        }
        SettingsDeleteAccountButton {
            id: deleteAccount
            width: parent.width
            visible: body.state !== null && body.state.showsAccountActions
            isDark: body.isDark
            member: body.state ? body.state.member : null
        }
        SettingsMosaroVersionFooter {
            width: parent.width
            isDark: body.isDark
            label: body.state ? body.state.versionLabel : ""
        }
    }
}
