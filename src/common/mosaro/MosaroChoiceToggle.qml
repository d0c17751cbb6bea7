import QtQuick
import Quorvalin

// One choice out of a list as equal segments 6 px apart (options: an array of {value, label}).
// Every tap calls changeAction with the segment's value, also on the selected one.
Item {
    id: toggle

    property bool isDark: false
    property var options: []
    property var selectedValue
    property var changeAction: null
    property color unselectedBackground: colors.card

    readonly property var colors: MosaroColorTokens.resolve(isDark)
    readonly property int optionCount: options ? options.length : 0
    readonly property real segmentWidth: MosaroBadgeUnderSegmentLayout.segmentWidth(width, optionCount)

    function choose(value) {
        if (typeof changeAction === "function")
            changeAction(value)
    }

    // Callers give the width; the height is one label line with 8 px above and below.
    visible: optionCount > 0
    implicitHeight: optionCount > 0 ? Math.ceil(labelMetrics.height) + 2 * 8 : 0

    FontMetrics {
        id: labelMetrics
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 13
        font.weight: Font.Medium
    }

    Repeater {
        model: toggle.options

        delegate: MosaroSegment {
            required property var modelData
            required property int index

            objectName: "choiceSegment"
            x: index * (toggle.segmentWidth + MosaroBadgeUnderSegmentLayout.segmentGap)
            width: toggle.segmentWidth
            height: toggle.height
            isDark: toggle.isDark
            label: modelData.label
            selected: modelData.value === toggle.selectedValue
            unselectedBackground: toggle.unselectedBackground
            unselectedLabelColor: toggle.colors.textMuted
            tapAction: () => toggle.choose(modelData.value)
        }
    }
}
