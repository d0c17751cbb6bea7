import QtQuick
import Quorvalin

// The small phone glyph beside a stored number (16 px, 6 px from the start edge). It only
// draws: the row that shows it places the call.
Item {
    id: root

    property color color: "black"

    implicitWidth: 6 + 16
    implicitHeight: 16
    Accessible.role: Accessible.Graphic
    Accessible.name: LabelTranslation.translate("contact_phone_dial_action")

    AppFontIcon {
        objectName: "dialGlyph"
        x: root.LayoutMirroring.enabled ? 0 : 6
        anchors.verticalCenter: parent.verticalCenter
        glyph: AppIcons.phone
        size: 16
        color: root.color
    }
}
