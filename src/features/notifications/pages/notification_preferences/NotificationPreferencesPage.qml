import QtQuick
import Quorvalin

// The signed-in user's notification categories: one switch per category the user may see, and
// Save. Leaves at once for a user who sees none.
SettingsUnsavedChangesGuard {
    id: page

    readonly property bool isDark: AppSettings.isDark
    property alias controller: controller
    readonly property var keys: controller.visibleKeys

    function save() {
        controller.startSaving()
    }

    objectName: "notificationPreferencesPage"
    hasUnsavedChanges: controller.hasUnsavedChanges
    onSave: () => page.save()
    Component.onDestruction: controller.markGone()

    NotificationPreferencesController {
        id: controller
        objectName: "notificationPreferencesController"
        view: page
        Component.onCompleted: startLoading()
    }

    SettingsMosaroSubPageHost {
        id: host
        anchors.fill: parent
        isDark: page.isDark
        titleKey: "notifications_title"
        guard: page
        scrollView: list

        SettingsSingleColumnPageBody {
            anchors.fill: parent

            NotificationPreferencesPageSkeleton {
                anchors.fill: parent
                anchors.topMargin: host.contentTopInset + 20
                visible: controller.isLoading || !controller.hasUser
                isDark: page.isDark
                rowCount: controller.hasUser ? page.keys.length : 4
            }

            Flickable {
                id: list
                anchors.fill: parent
                visible: !controller.isLoading && controller.hasUser
                contentWidth: width
                contentHeight: column.implicitHeight + host.contentTopInset + 20 + 32
                boundsBehavior: Flickable.DragAndOvershootBounds
                flickableDirection: Flickable.VerticalFlick
                clip: true

                Column {
                    id: column
                    y: host.contentTopInset + 20
                    width: list.width
                    spacing: 16

                    SettingsGroupedSectionCard {
                        objectName: "notificationCategoriesCard"
                        width: parent.width
                        isDark: page.isDark
                        titleKey: "notifications_section_categories"

                        Repeater {
                            model: page.keys

                            Column {
                                id: entry
                                required property var modelData
                                required property int index
                                width: parent ? parent.width : 0

                                Rectangle {
                                    visible: entry.index > 0
                                    width: parent.width
                                    height: 1
                                    color: MosaroColorTokens.resolve(page.isDark).divider
                                }
                                NotificationPreferenceToggleRow {
                                    width: parent.width
                                    isDark: page.isDark
                                    key: entry.modelData
                                    titleKey: controller.titleKeyOf(entry.modelData)
                                    descriptionKey: controller.descriptionKeyOf(entry.modelData)
                                    value: controller.flags[entry.modelData] === true
                                    changeAction: on => controller.setPreferenceLocal(on, entry.modelData)
                                }
                            }
                        }
                    }

                    SettingsSaveButton {
                        objectName: "notificationPreferencesSaveButton"
                        width: parent.width
                        isDark: page.isDark
                        enabled: controller.canSave
                        isSaving: controller.isSaving
                        onPressed: () => page.save()
                    }
                }
            }
        }
    }
}
