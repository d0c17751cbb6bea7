import QtQuick
import QtQuick.Controls
import Quorvalin

// Adds a company member (no userId) or edits one: the information and photo, the permissions, the
// account-access switch, the member's session, one's own password and Save. Pushed by the users
// list, or shown as the users pane's editor beside it; leaving with unsaved changes asks first.
SettingsUnsavedChangesGuard {
    id: page

    // The member to edit; empty adds a new member.
    property string userId
    readonly property bool isDark: AppSettings.isDark
    readonly property var metrics: host.metrics
    readonly property alias controller: controller
    readonly property alias body: body
    // Shown as the users pane's editor: leaving closes the editor instead of the pane.
    readonly property bool isOpenEditor: MosaroMultiPaneRules.windowShouldUse(metrics)
                                         && (controller.isNewUser ? UsersController.isAddUserEditorOpen
                                                                  : UsersController.selectedEditorUserId === controller.userId)

    function closeForm() {
        MosaroCompositionBack.popUserDetailOrRoute(page.StackView.view, metrics, controller.isNewUser ? undefined : controller.userId)
    }

    function save() {
        if (controller.isSaving)
            return
        controller.save(AppFormStateValidation.validateWithFeedback(body.appForm))
    }

    // Every back asks about unsaved changes first: the pane's registered handler for the open
    // editor, else this page's guard.
    function back() {
        if (isOpenEditor && SettingsPaneController.hasLeaveHandler())
            SettingsPaneController.requestLeave()
        else
            requestBack()
    }

    objectName: "userFormPage"
    hasUnsavedChanges: controller.hasUnsavedChanges
    onSave: () => page.save()
    onLeave: isOpenEditor ? () => page.closeForm() : null
    registerWhenFirstRoute: isOpenEditor
    // The member is taken once the pushed properties are in: the controller takes one id only.
    Component.onCompleted: {
        controller.userId = page.userId
        controller.start()
    }
    Component.onDestruction: controller.markGone()

    UserFormController {
        id: controller
        objectName: "userFormController"
        view: page
        onLeaveRequested: page.closeForm()
    }

    SettingsMosaroSubPageHost {
        id: host
        anchors.fill: parent
        isDark: page.isDark
        titleKey: controller.isNewUser ? "add_user" : "edit_user"
        guard: page
        scrollView: body
        onBack: () => page.back()

        UserFormPageBody {
            id: body
            anchors.fill: parent
            isDark: page.isDark
            controller: controller
            saveAction: () => page.save()
            metrics: host.metrics
            topInset: host.contentTopInset
        }
    }
}
