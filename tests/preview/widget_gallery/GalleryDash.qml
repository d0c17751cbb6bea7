import QtQuick
import QtQuick.Layouts
import Quorvalin

// Dashboard cards, grouped blocks and rows, row chips, section headers, the empty and
// access-denied states, skeletons, the refresh indicator at a few pull stages and the
// scroll-to-top button. Two columns when there is room, else one.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)
    readonly property bool twoColumns: width >= 840

    implicitHeight: grid.implicitHeight + 48

    component Caption: Text {
        Layout.fillWidth: true
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        elide: Text.ElideRight
    }

    component RowTitle: Text {
        color: AppUiColorConstants.textPrimary(gallery.dark)
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 15
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }

    component LeadingIcon: Rectangle {
        property string glyph
        width: 36
        height: 36
        radius: 10
        color: gallery.colors.accentSoft
        AppFontIcon {
            anchors.centerIn: parent
            glyph: parent.glyph
            size: 20
            color: gallery.colors.accent
        }
    }

    // A refresh indicator over a short list, held at one stage of a pull.
    component PullStage: ColumnLayout {
        id: stage
        property string caption
        property real pulled: 0
        property bool armed: false
        property bool refreshing: false
        Layout.fillWidth: true
        // The stages share the row equally whatever their captions.
        Layout.preferredWidth: 1
        spacing: 6
        Caption { text: stage.caption }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 120
            radius: 18
            color: AppSurfaceColors.scaffold(gallery.dark)
            border.width: 1
            border.color: AppUiColorConstants.cardBorderSide(gallery.dark).color
            clip: true
            AppRefreshIndicator {
                id: refresher
                anchors.fill: parent
                isDark: gallery.dark
                edgeOffset: 4
                refreshHandler: () => new Promise(() => {})
                ListView {
                    anchors.fill: parent
                    anchors.topMargin: 56
                    interactive: false
                    model: 3
                    delegate: Rectangle {
                        width: ListView.view.width
                        height: 20
                        color: "transparent"
                        Rectangle {
                            x: 16; y: 6
                            width: parent.width * (0.4 + 0.15 * index)
                            height: 8
                            radius: 4
                            color: AppUiColorConstants.groupedListDivider(gallery.dark)
                        }
                    }
                }
            }
            Component.onCompleted: {
                if (stage.refreshing) {
                    refresher.gesture.moved(90, true)
                    refresher.gesture.released()
                    return
                }
                refresher.tracker.scrollUpdated(0, -stage.pulled, true)
                if (stage.armed)
                    refresher.tracker.applyStatus(AppPullToRefreshGesture.Armed)
            }
        }
    }

    GridLayout {
        id: grid
        x: 24
        y: 24
        width: gallery.width - 48
        columns: gallery.twoColumns ? 2 : 1
        columnSpacing: 24
        rowSpacing: 24

        // Grouped block with its rows and chips.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 8

            DashboardSectionHeader {
                Layout.fillWidth: true
                isDark: gallery.dark
                labelKey: "orders_title"
                upperCase: true
                leftPadding: 8
                trailing: Component {
                    DashboardListRowChip {
                        label: "3"
                        textColor: gallery.colors.accent
                        fillColor: gallery.colors.accentSoft
                        centered: true
                    }
                }
            }
            DashboardGroupedListBlock {
                Layout.fillWidth: true
                isDark: gallery.dark
                itemCount: 3
                rowBuilder: Component {
                    DashboardGroupedListRow {
                        required property int index
                        required showDivider
                        required property bool isFirstRow
                        required property bool isLastRow
                        isDark: gallery.dark
                        inkRadius: isFirstRow || isLastRow ? 18 : 0
                        leadingGap: 12
                        leading: Component { LeadingIcon { glyph: [AppIcons.navOrders, AppIcons.navOffers, AppIcons.info][index] ?? "" } }
                        title: Component {
                            RowLayout {
                                spacing: 8
                                RowTitle {
                                    Layout.fillWidth: true
                                    text: ["ORD-2026-0142 · Aqua Panel 4×3", "OFF-2026-0981 · Hotel Demir",
                                           "Revision 3"][index] ?? ""
                                }
                                DashboardListRowChip {
                                    label: ["In production", "Discount requested", "Draft"][index] ?? ""
                                    textColor: [gallery.colors.accent, gallery.colors.warningText, gallery.colors.textMuted][index] ?? "transparent"
                                    fillColor: [gallery.colors.accentSoft, gallery.colors.warningSoft,
                                                AppUiColorConstants.groupedListDivider(gallery.dark)][index] ?? "transparent"
                                    fontWeight: Font.Medium
                                }
                            }
                        }
                        subtitle: ["Delivery 12 Jan 2027 · 96 m³", "Sent 3 days ago · € 48,200.00",
                                   "Panel thickness changed"][index] ?? ""
                        thirdLine: index === 0 ? "Assembly crew: Kaya, Öztürk" : undefined
                        fourthLine: index === 0 ? "Panels cut: 112 of 148" : undefined
                        tapAction: index === 2 ? null : function () {}
                    }
                }
            }
            Caption { text: "Rows 1–2 tappable (chevron); row 3 inert; row 1 with third and fourth lines" }
        }

        // Card, headers, two-line chip.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 8

            DashboardSectionHeader {
                Layout.fillWidth: true
                isDark: gallery.dark
                labelKey: "reporting_no_data_title"
                titleCase: true
                upperCase: true
                fontSize: 12
                leftPadding: 8
            }
            DashboardListCard {
                Layout.fillWidth: true
                isDark: gallery.dark
                padding: 16
                ColumnLayout {
                    spacing: 10
                    RowTitle { Layout.fillWidth: true; text: "Card with border, padding 16" }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        DashboardListRowChip {
                            label: "Approved"
                            textColor: gallery.colors.successText
                            fillColor: gallery.colors.successSoft
                        }
                        DashboardListRowChip {
                            width: 96
                            label: "Awaiting production slot confirmation"
                            maximumLines: 2
                            centered: true
                            textColor: gallery.colors.danger
                            fillColor: gallery.colors.dangerSoft
                            fontWeight: Font.DemiBold
                        }
                        DashboardListRowChip {
                            width: 80
                            label: "Cut with an ellipsis after one line"
                            textColor: gallery.colors.textMuted
                            fillColor: AppUiColorConstants.groupedListDivider(gallery.dark)
                        }
                    }
                }
            }
            DashboardListCard {
                Layout.fillWidth: true
                isDark: gallery.dark
                withBorder: false
                padding: 16
                RowTitle { text: "Card without border" }
            }
        }

        // Empty and access-denied states.
        RowLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 12
            DashboardListCard {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 1
                isDark: gallery.dark
                DashboardEmptyState {
                    isDark: gallery.dark
                    icon: AppIcons.navReports
                    titleKey: "reporting_no_data_title"
                    messageKey: "reporting_no_data_message"
                }
            }
            DashboardListCard {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 1
                isDark: gallery.dark
                DashboardEmptyState {
                    isDark: gallery.dark
                    icon: AppIcons.alert
                    titleKey: "reporting_access_denied"
                    messageKey: "reporting_access_denied_message"
                }
            }
        }

        // Skeletons.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 8
            Caption { text: "DashboardListSkeleton" }
            DashboardListSkeleton {
                Layout.fillWidth: true
                isDark: gallery.dark
            }
            Caption { text: "Skeleton blocks: 31 high (corners 6), 32 high (corners 8), radius 18, full width" }
            SkeletonShimmerScope {
                Layout.fillWidth: true
                implicitHeight: blocks.implicitHeight
                Column {
                    id: blocks
                    width: parent.width
                    spacing: 8
                    Row {
                        spacing: 8
                        GradientSkeletonBlock { isDark: gallery.dark; blockWidth: 120; blockHeight: 31 }
                        GradientSkeletonBlock { isDark: gallery.dark; blockWidth: 120; blockHeight: 32 }
                        GradientSkeletonBlock { isDark: gallery.dark; blockWidth: 36; blockHeight: 36; cornerRadius: 18 }
                    }
                    GradientSkeletonBlock { isDark: gallery.dark; blockHeight: 12 }
                }
            }
        }

        // Refresh indicator stages and the scroll-to-top button.
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 12
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                PullStage { caption: "Pulled 20 px"; pulled: 20 }
                PullStage { caption: "Pulled 40 px"; pulled: 40 }
                PullStage { caption: "Armed"; pulled: 96; armed: true }
                PullStage { caption: "Refreshing"; refreshing: true }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 8
            Caption { text: "Scroll-to-top overlay, list scrolled down" }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 180
                radius: 18
                color: AppSurfaceColors.scaffold(gallery.dark)
                border.width: 1
                border.color: AppUiColorConstants.cardBorderSide(gallery.dark).color
                clip: true
                AppScrollToTopOverlay {
                    anchors.fill: parent
                    isDark: gallery.dark
                    childBuilder: Component {
                        ListView {
                            model: 40
                            Component.onCompleted: positionViewAtIndex(11, ListView.Beginning)
                            delegate: Item {
                                width: ListView.view.width
                                height: 36
                                Text {
                                    x: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "Row " + (index + 1)
                                    color: AppUiColorConstants.textPrimary(gallery.dark)
                                    font.family: AppUiTypographyConstants.platformFontFamily
                                    font.pixelSize: 13
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
