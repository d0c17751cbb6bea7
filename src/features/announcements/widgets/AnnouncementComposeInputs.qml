import QtQml
import Quorvalin

// What the compose forms and the preview pane read of an AnnouncementComposeController, in one
// place: the targeting mode by name, the pickers' chips, the estimate and the recipients.
QtObject {
    id: inputs

    property var controller: null
    // function(): the page rebuilds after every change.
    property var formChangedAction: null

    readonly property var modeNames: ["all", "users", "permissions"]
    readonly property string mode: {
        const value = controller ? controller.targetingMode : AnnouncementTargetingMode.All
        return modeNames[value] || "all"
    }
    readonly property string title: controller ? (controller.titleText || "") : ""
    readonly property string body: controller ? (controller.bodyText || "") : ""
    readonly property bool canSend: controller ? controller.canSend === true : false
    readonly property int estimate: controller ? controller.estimatedRecipientCount : 0
    // The active users the targeting reaches, without the sender, as the estimate counts them.
    readonly property var recipients: controller && controller.recipients ? controller.recipients : []
    readonly property var selectableUsers: controller && controller.selectableUsers ? controller.selectableUsers : []
    readonly property var userChips: {
        const selected = controller && controller.selectedUserIds ? controller.selectedUserIds : []
        return selectableUsers.map(user => {
            const name = (user.name || "").trim()
            return {
                id: user.id,
                label: name !== "" ? name : (user.email || ""),
                selected: selected.indexOf(user.id) >= 0,
                tapAction: () => inputs.toggleUser(user.id)
            }
        })
    }
    readonly property var permissionChips: {
        const selected = controller && controller.selectedPermissionKeys ? controller.selectedPermissionKeys : []
        const options = AnnouncementPageConstants.permissionOptionList()
        return options.map(option => ({
            id: option.field,
            label: LabelTranslation.translate(option.labelKey),
            selected: selected.indexOf(option.field) >= 0,
            tapAction: () => inputs.togglePermission(option.field)
        }))
    }

    function changed() {
        if (typeof formChangedAction === "function")
            formChangedAction()
    }
    function setTitle(text) {
        if (controller && controller.titleText !== text) {
            controller.titleText = text
            changed()
        }
    }
    function setBody(text) {
        if (controller && controller.bodyText !== text) {
            controller.bodyText = text
            changed()
        }
    }
    function setMode(name) {
        if (!controller)
            return
        controller.setTargetingMode(modeNames.indexOf(name))
        changed()
    }
    function toggleUser(id) {
        if (!controller)
            return
        controller.toggleUser(id)
        changed()
    }
    function togglePermission(key) {
        if (!controller)
            return
        controller.togglePermission(key)
        changed()
    }
}
