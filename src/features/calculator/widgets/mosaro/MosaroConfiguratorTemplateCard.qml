import QtQuick
import Quorvalin

// The entry to the template chooser.
MosaroConfiguratorNavRow {
    objectName: "mosaroConfiguratorTemplateCard"
    icon: AppIcons.tankTemplate
    title: LabelTranslation.translate("configurator_templates_pick_title")
    subtitle: LabelTranslation.translate("configurator_templates_pick_subtitle")
}
