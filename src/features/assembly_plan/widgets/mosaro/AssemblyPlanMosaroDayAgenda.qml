import QtQuick
import Quorvalin

// The entries of one day: the optional header (day title, count), the closed-day card, one card
// per order or reservation in the day's order, and the "Add" button for users who may write.
// Taps go to AssemblyPlanActions.
Column {
    id: agenda

    property bool isDark: false
    // The page state's agenda of the day.
    property var agendaData: ({})
    property bool canWrite: false
    property bool showHeader: true
    // False while the plan saves: taps do nothing.
    property bool acceptsInput: true

    readonly property var tokens: MosaroColorTokens.resolve(isDark)
    readonly property var entries: agendaData.entries || []

    objectName: "assemblyDayAgenda_" + (agendaData.dateKey || "")
    spacing: 10

    Item {
        visible: agenda.showHeader
        width: parent.width
        implicitHeight: Math.max(dayTitle.implicitHeight, dayCount.implicitHeight)
        height: visible ? implicitHeight : 0

        Text {
            id: dayTitle
            objectName: "agendaTitle"
            x: 4
            width: parent.width - x - (dayCount.visible ? dayCount.implicitWidth + 12 : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: agenda.agendaData.title || ""
            color: agenda.tokens.textPrimary
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 17
            font.weight: Font.Bold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Text {
            id: dayCount
            objectName: "agendaCount"
            visible: text !== ""
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: agenda.agendaData.countText || ""
            color: agenda.tokens.accent
            font.family: AppUiTypographyConstants.platformFontFamily
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
    }
    AssemblyPlanMosaroDayBlockCard {
        visible: agenda.agendaData.hasDayBlock === true
        width: parent.width
        isDark: agenda.isDark
        banner: agenda.agendaData.dayBlockBanner || ""
        tapAction: agenda.canWrite ? () => {
            if (agenda.acceptsInput)
                AssemblyPlanActions.openReservationActions(agenda, agenda.agendaData.dayBlockId, agenda.canWrite, agenda.isDark)
        } : null
    }
    Repeater {
        model: agenda.entries.length
        Loader {
            required property int index
            readonly property var entry: agenda.entries[index] || ({})
            width: agenda.width
            sourceComponent: entry.kind === "order" ? orderCard : reservationCard

            Component {
                id: orderCard
                AssemblyPlanMosaroOrderCard {
                    isDark: agenda.isDark
                    entry: parent ? parent.entry : ({})
                    tapAction: () => {
                        if (agenda.acceptsInput)
                            AssemblyPlanActions.openOrderActions(agenda, entry.id)
                    }
                }
            }
            Component {
                id: reservationCard
                AssemblyPlanMosaroReservationCard {
                    isDark: agenda.isDark
                    entry: parent ? parent.entry : ({})
                    tapAction: () => {
                        if (agenda.acceptsInput)
                            AssemblyPlanActions.openReservationActions(agenda, entry.id, agenda.canWrite, agenda.isDark)
                    }
                }
            }
        }
    }
    MosaroPrimaryButton {
        objectName: "agendaAddButton"
        visible: agenda.canWrite
        width: parent.width
        buttonHeight: 48
        isDark: agenda.isDark
        label: LabelTranslation.translate("add")
        icon: AppIcons.add
        tapAction: () => {
            if (agenda.acceptsInput)
                AssemblyPlanActions.createReservation(agenda, agenda.agendaData.dateKey, agenda.isDark)
        }
    }
}
