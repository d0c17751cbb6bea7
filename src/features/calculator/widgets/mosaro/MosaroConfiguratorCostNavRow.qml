import QtQuick
import Quorvalin

// The entry to the bill of materials; it reacts only when enabled.
MosaroConfiguratorNavRow {
    objectName: "mosaroConfiguratorCostNavRow"
    icon: AppIcons.billOfMaterials
    title: LabelTranslation.translate("bom_title")
    subtitle: LabelTranslation.translate("bom_subtitle")
}
