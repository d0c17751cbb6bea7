import QtQuick
import QtQuick.Layouts
import Quorvalin

// The Mosaro selectors: segmented row, currency selector with and without its rate badge,
// choice and period toggles, checkboxes, the period navigator (one frozen halfway through its
// slide, one stepping on its own) and the list search field beside its count box.
Item {
    id: gallery

    property bool dark: false
    readonly property var colors: MosaroColorTokens.resolve(dark)

    implicitHeight: grid.implicitHeight + 48

    component Caption: Text {
        Layout.fillWidth: true
        color: gallery.colors.textMuted
        font.family: AppUiTypographyConstants.platformFontFamily
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    component Panel: Rectangle {
        default property alias content: inner.data
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        implicitHeight: inner.implicitHeight + 32
        radius: 18
        color: gallery.colors.card
        ColumnLayout {
            id: inner
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 10
        }
    }

    GridLayout {
        id: grid
        x: 24
        y: 24
        width: gallery.width - 48
        // From the grid's own width: a readonly binding on the gallery's root does not follow
        // the width the loader gives it later.
        columns: width >= 792 ? 2 : 1
        columnSpacing: 16
        rowSpacing: 16

        Panel {
            Caption { text: "Segmented row; currency selector: TL (no badge), USD and EUR with the rate badge" }
            MosaroSegmentedRow {
                id: period
                Layout.fillWidth: true
                isDark: gallery.dark
                segments: [{ value: 1, label: "Day" }, { value: 7, label: "Week" }, { value: 30, label: "Month" }, { value: 365, label: "Year" }]
                selectedValue: 7
                changeAction: value => period.selectedValue = value
            }
            Repeater {
                model: ["TL", "USD", "EUR"]
                MosaroCurrencySelector {
                    id: currency
                    required property var modelData
                    Layout.fillWidth: true
                    isDark: gallery.dark
                    selectedCode: modelData
                    numberLanguage: "tr"
                    rate: modelData === "EUR" ? 50.12 : 46.2
                    changeAction: code => currency.selectedCode = code
                }
            }
        }
        Panel {
            Caption { text: "Choice toggle on the card (unselected: surface colour); period toggle; checkboxes" }
            MosaroChoiceToggle {
                id: material
                Layout.fillWidth: true
                isDark: gallery.dark
                options: [{ value: "g", label: "Galvanized" }, { value: "s", label: "Stainless" }, { value: "b", label: "Both materials together" }]
                selectedValue: "s"
                unselectedBackground: gallery.colors.surfaceMuted
                changeAction: value => material.selectedValue = value
            }
            MosaroPeriodToggle {
                id: weekMonth
                Layout.fillWidth: true
                isDark: gallery.dark
                firstLabel: "Week"
                secondLabel: "Month"
                firstSelected: true
                firstAction: () => weekMonth.firstSelected = true
                secondAction: () => weekMonth.firstSelected = false
            }
            RowLayout {
                spacing: 12
                MosaroCheckbox { id: first; isDark: gallery.dark; checked: true; changeAction: value => first.checked = value }
                MosaroCheckbox { id: second; isDark: gallery.dark; changeAction: value => second.checked = value }
                Rectangle {
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: 10
                    color: gallery.colors.scaffold
                    MosaroCheckbox { anchors.centerIn: parent; isDark: gallery.dark }
                }
            }
        }
        Panel {
            Caption { text: "Period navigator: frozen halfway through a step forward (clipped); stepping every 1.2 s; next not allowed" }
            MosaroPeriodNav {
                id: frozen
                Layout.fillWidth: true
                isDark: gallery.dark
                property int week: 11
                title: "Week " + week
                subtitle: "9 – 15 March 2026"
                previousLabel: "Previous week"
                nextLabel: "Next week"
                previousAction: () => frozen.week -= 1
                nextAction: () => frozen.week += 1
                // Steps once the row is laid out, then holds the slide halfway.
                Timer {
                    interval: 400
                    running: true
                    onTriggered: {
                        frozen.goNext()
                        frozen.slideAnimation.stop()
                        frozen.slideProgress = 0.5
                    }
                }
            }
            MosaroPeriodNav {
                id: stepping
                Layout.fillWidth: true
                isDark: gallery.dark
                property int month: 3
                title: ["January", "February", "March", "April", "May", "June", "July", "August",
                        "September", "October", "November", "December"][month % 12] + " 2026"
                previousLabel: "Previous month"
                nextLabel: "Next month"
                previousAction: () => stepping.month -= 1
                nextAction: () => stepping.month += 1
                Timer {
                    interval: 1200
                    running: true
                    repeat: true
                    onTriggered: stepping.goNext()
                }
            }
            MosaroPeriodNav {
                Layout.fillWidth: true
                isDark: gallery.dark
                title: "2026"
                subtitle: "   "
                nextAllowed: false
                previousLabel: "Previous year"
                nextLabel: "Next year"
            }
        }
        Panel {
            Caption { text: "List search field: empty with hint, with text and its clear button; count box beside it" }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                MosaroListSearchField { Layout.fillWidth: true; isDark: gallery.dark; hintKey: "contact_phone_country_search_hint" }
                MosaroListCountBox { Layout.fillHeight: true; isDark: gallery.dark; count: 128 }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                MosaroListSearchField { Layout.fillWidth: true; isDark: gallery.dark; query: "Akar"; hintKey: "contact_phone_country_search_hint" }
                MosaroListCountBox { Layout.fillHeight: true; isDark: gallery.dark; count: 3 }
            }
        }
    }
}
