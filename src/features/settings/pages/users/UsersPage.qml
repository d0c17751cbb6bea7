import QtQuick
import Quorvalin

// The company's members: the signed-in user first, then by name. Managers open a member's form
// and add members; for everyone else (readOnly) the list only shows. In a multi-pane window the
// form opens beside the list; otherwise it is pushed, and the list is read again when it closes.
SettingsMosaroSubPageHost {
    id: page

    property bool readOnly: false
    // The list is one pane of the settings composition already.
    property bool embeddedInComposition: false
    // The member editor opens beside the list only where the settings composition shows it; a
    // pushed list pushes the form.
    readonly property bool multiPane: embeddedInComposition && MosaroMultiPaneRules.shouldUse(page, metrics)
    readonly property var rows: UsersController.rows
    // The composition's tiles where its sub-page chrome is used, else one grouped card.
    readonly property bool compositionStyle: MosaroPhoneLayout.usesMosaroSubpageChrome(metrics)
    readonly property bool hasForm: UsersController.hasUserForm()
    // Under the top bar; the settings list insets where the window does without the sub-page chrome.
    readonly property var listPadding: MosaroPhoneLayout.usesMosaroSubpageChrome(metrics)
                                       ? AppUiLayoutConstants.edgeInsets(0, contentTopInset + 20, 0, 32)
                                       : SettingsUiLayoutConstants.listScrollPaddingOf(
                                             AppUiLayoutConstants.edgeInsets(0, contentTopInset, 0, 0))

    function open(userId, context) {
        if (readOnly)
            return
        if (multiPane) {
            UsersController.showUserEditor(userId)
            return
        }
        UsersController.openUserForm(context, userId)
    }

    function add(context) {
        if (multiPane)
            UsersController.showAddUserEditor()
        else
            UsersController.openUserForm(context, "")
    }

    objectName: "usersPage"
    isDark: AppSettings.isDark
    titleKey: "users_title"
    scrollView: list
    Component.onCompleted: UsersController.watch()

    SettingsSingleColumnPageBody {
        anchors.fill: parent

        Flickable {
            id: list
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.implicitHeight + page.listPadding.top + page.listPadding.bottom
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick
            clip: true

            Column {
                id: column
                x: page.listPadding.left
                y: page.listPadding.top
                width: list.width - page.listPadding.left - page.listPadding.right
                spacing: 8

                Repeater {
                    model: UsersController.isLoading && page.rows.length === 0 ? 4 : 0
                    Rectangle {
                        objectName: "usersSkeletonRow"
                        width: column.width
                        height: 76
                        radius: 18
                        color: MosaroColorTokens.resolve(page.isDark).card
                        GradientSkeletonBlock { x: 16; y: 16; isDark: page.isDark; blockWidth: 44; blockHeight: 44; cornerRadius: 22 }
                        GradientSkeletonBlock { x: 72; y: 20; isDark: page.isDark; blockWidth: column.width * 0.4; blockHeight: 14 }
                        GradientSkeletonBlock { x: 72; y: 44; isDark: page.isDark; blockWidth: column.width * 0.55; blockHeight: 10 }
                    }
                }
                Text {
                    objectName: "usersEmpty"
                    width: parent.width
                    topPadding: 40
                    visible: !UsersController.isLoading && page.rows.length === 0
                    horizontalAlignment: Text.AlignHCenter
                    text: LabelTranslation.translate("no_users_found")
                    color: MosaroColorTokens.resolve(page.isDark).textMuted
                    font.family: AppUiTypographyConstants.platformFontFamily
                    font.pixelSize: 15
                }
                Repeater {
                    model: page.compositionStyle ? page.rows : []
                    UsersRow {
                        required property var modelData
                        width: column.width
                        isDark: page.isDark
                        user: modelData
                        selected: page.multiPane && UsersController.selectedEditorUserId === modelData.id
                        canOpen: !page.readOnly && page.hasForm && modelData.canOpen
                        openAction: (id, context) => page.open(id, context)
                    }
                }
                UsersListGroupedBlock {
                    width: column.width
                    visible: !page.compositionStyle && page.rows.length > 0
                    isDark: page.isDark
                    rows: page.compositionStyle ? [] : page.rows
                    readOnly: page.readOnly
                    hasForm: page.hasForm
                    openAction: (id, context) => page.open(id, context)
                }
                MosaroPrimaryButton {
                    objectName: "usersAddButton"
                    width: parent.width
                    visible: page.compositionStyle && !page.readOnly && page.hasForm
                    isDark: page.isDark
                    icon: AppIcons.accountPlus
                    label: LabelTranslation.translate("add_user")
                    tapAction: () => page.add(page)
                }
                AppPrimaryButtonExpanded {
                    objectName: "usersAddButtonExpanded"
                    width: parent.width
                    visible: !page.compositionStyle && !page.readOnly && page.hasForm
                    isDark: page.isDark
                    iconGlyph: AppIcons.accountPlus
                    text: LabelTranslation.translate("add_user")
                    pressAction: () => page.add(page)
                }
            }
        }
    }
}
