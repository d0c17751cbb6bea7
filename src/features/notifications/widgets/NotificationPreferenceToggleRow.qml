import QtQuick
import Quorvalin

// One notification category: its title and description beside the switch of the working copy.
AppSwitchRow {
    id: row

    property int key: -1
    property string titleKey
    property string descriptionKey

    objectName: "notificationPreferenceToggleRow_" + key
    title: LabelTranslation.translate(titleKey)
    subtitle: LabelTranslation.translate(descriptionKey)
    topPadding: 12
    bottomPadding: 12
}
