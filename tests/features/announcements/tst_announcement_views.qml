import QtQuick
import QtTest
import Quorvalin

// The announcement screens over fake controllers: the layout the page chooses by role, window
// and scope, the reader without a compose form, the detail page's messages and figures, the
// compose forms' counters, pickers, limits and send button, the preview pane's recipients, and
// the list rows and cards.
Item {
    id: root
    width: 1000
    height: 800

    Component {
        id: composeComponent
        FakeAnnouncementComposeController {}
    }
    Component {
        id: pageControllerComponent
        FakeAnnouncementsPageController {}
    }
    Component {
        id: detailControllerComponent
        FakeAnnouncementDetailController {}
    }
    Component {
        id: pageComponent
        AnnouncementsPage {
            anchors.fill: parent
        }
    }
    Component {
        id: scopedPageComponent
        MosaroSinglePaneScope {
            id: scope
            property var pageController: null
            property var metrics: ({})
            property alias page: scopedPage
            anchors.fill: parent
            AnnouncementsPage {
                id: scopedPage
                anchors.fill: parent
                pageController: scope.pageController
                metrics: scope.metrics
            }
        }
    }
    Component {
        id: detailPageComponent
        AnnouncementDetailPage {
            anchors.fill: parent
        }
    }
    Component {
        id: standardBodyComponent
        AnnouncementsPageBody {
            width: 700
            height: 700
        }
    }
    Component {
        id: composeFormComponent
        AnnouncementComposeForm {
            width: 600
        }
    }
    Component {
        id: mosaroFormComponent
        AnnouncementComposeMosaroForm {
            width: 600
        }
    }
    Component {
        id: previewPaneComponent
        AnnouncementsMosaroPreviewPane {
            width: 400
            height: 800
        }
    }
    Component {
        id: historyListComponent
        AnnouncementsAdminHistoryList {
            width: 600
        }
    }
    Component {
        id: cardsComponent
        AdminHistoryList {
            width: 600
        }
    }
    Component {
        id: counterComponent
        CounterText {}
    }

    TestCase {
        name: "AnnouncementViews"
        when: windowShown

        readonly property var historyRow: ({
            announcementId: "a1", title: "Plan", preview: "Short body", senderName: "Melis",
            dateText: "17.03.2026 09:12", sentDateText: "", targetingSummary: "All active users (3)",
            status: AnnouncementSendStatus.Failed, statusLabelKey: "announcement_status_failed"
        })

        function users(count, firstInactive) {
            const list = [{ id: "me", name: "Sender", email: "me@firma.test" }]
            for (let i = 0; i < count; ++i)
                list.push({ id: "u" + i, name: "User " + i, email: "u" + i + "@firma.test", active: i >= firstInactive })
            return list
        }
        function makeCompose(properties) {
            return createTemporaryObject(composeComponent, root, properties || {})
        }
        function makePage(component, mayCompose, metrics) {
            const controller = createTemporaryObject(pageControllerComponent, root, {
                mayCompose: mayCompose,
                composeController: makeCompose({ users: users(3, 0) }),
                senderDisplayName: "Sender"
            })
            const holder = createTemporaryObject(component, root, { pageController: controller, metrics: metrics })
            return holder.page ? holder.page : holder
        }
        function waitForPolish(item) {
            tryVerify(() => !item.isPolishScheduled)
        }

        function test_layoutByRoleWidthAndScope_data() {
            return [
                { tag: "manager, wide desktop", mayCompose: true, width: 1440, height: 900, scoped: false, layout: "composition" },
                { tag: "reader, wide desktop", mayCompose: false, width: 1440, height: 900, scoped: false, layout: "phone" },
                { tag: "manager, wide, inside the hub's single pane", mayCompose: true, width: 1440, height: 900, scoped: true, layout: "phone" },
                { tag: "manager, desktop 1024", mayCompose: true, width: 1024, height: 768, scoped: false, layout: "phone" },

                { tag: "manager, phone", mayCompose: true, width: 390, height: 844, scoped: false, layout: "phone" },
                { tag: "reader, phone", mayCompose: false, width: 390, height: 844, scoped: false, layout: "phone" },
            ]
        }
        function test_layoutByRoleWidthAndScope(data) {
            const page = makePage(data.scoped ? scopedPageComponent : pageComponent, data.mayCompose,
                                  { width: data.width, height: data.height })
            compare(page.layoutKind, data.layout)
            tryVerify(() => page.layoutItem !== null)
            const composition = findChild(page, "announcementsMosaroCompositionPage")
            compare(composition !== null, data.layout === "composition")
            if (data.layout !== "composition")
                verify(findChild(page, data.layout === "phone" ? "announcementsMosaroPhoneBody" : "announcementsPageBody"))
        }

        function test_aReaderNeverSeesAComposeForm_data() {
            return [
                { tag: "phone", width: 390, height: 844 },
                { tag: "desktop 1024", width: 1024, height: 768 },
                { tag: "wide", width: 1440, height: 900 },
            ]
        }
        function test_aReaderNeverSeesAComposeForm(data) {
            const page = makePage(pageComponent, false, { width: data.width, height: data.height })
            tryVerify(() => page.layoutItem !== null)
            waitForPolish(page.layoutItem)
            compare(findChild(page, "announcementComposeForm"), null)
            compare(findChild(page, "announcementComposeMosaroForm"), null)
            const inbox = findChild(page, page.layoutKind === "phone" ? "inboxList" : "announcementsUserInboxList")
            verify(inbox)
            verify(inbox.visible)
            compare(findChild(inbox, "announcementListEmpty").text, LabelTranslation.translate("announcement_inbox_empty"))
        }

        // The standard body, which windows without the composition's sub-page chrome get.
        function test_theStandardBodyShowsTheFormOnlyToComposers_data() {
            return [
                { tag: "manager", composes: true, list: "announcementsAdminHistoryList", empty: "announcement_history_empty" },
                { tag: "reader", composes: false, list: "announcementsUserInboxList", empty: "announcement_inbox_empty" },
            ]
        }
        function test_theStandardBodyShowsTheFormOnlyToComposers(data) {
            const body = createTemporaryObject(standardBodyComponent, root, {
                composes: data.composes,
                isAdministrator: data.composes,
                composeController: makeCompose({ users: users(2, 0) })
            })
            waitForPolish(body)
            compare(findChild(body, "announcementComposeForm") !== null, data.composes)
            const list = findChild(body, data.list)
            verify(list.visible)
            compare(findChild(list, "announcementListEmpty").text, LabelTranslation.translate(data.empty))
            body.isLoading = true
            verify(findChild(body, "announcementsPageSkeleton").visible)
            compare(findChild(body, "announcementsSkeletonCompose").visible, data.composes)
        }

        function test_theDetailPageTellsWhyItShowsNothing_data() {
            return [
                { tag: "not found", state: AnnouncementDetailPageController.NotFound, key: "announcement_not_found" },
                { tag: "access denied", state: AnnouncementDetailPageController.AccessDenied, key: "announcement_access_denied" },
            ]
        }
        function test_theDetailPageTellsWhyItShowsNothing(data) {
            const controller = createTemporaryObject(detailControllerComponent, root, { viewState: data.state })
            const page = createTemporaryObject(detailPageComponent, root, { detailController: controller })
            const message = findChild(page, "announcementDetailMessage")
            verify(message)
            compare(message.text, LabelTranslation.translate(data.key))
            compare(findChild(page, "announcementDetailPageBody"), null)
        }

        function test_theStatusAndFiguresAreForAdministratorsOnly_data() {
            return [
                { tag: "manager", admin: true },
                { tag: "reader", admin: false },
            ]
        }
        function test_theStatusAndFiguresAreForAdministratorsOnly(data) {
            const controller = createTemporaryObject(detailControllerComponent, root, {
                viewState: AnnouncementDetailPageController.Shown,
                showsDeliveryFigures: data.admin,
                announcement: {
                    title: "Plan", body: "Body", senderName: "Melis", dateText: "", statusLabelKey: "announcement_status_partial",
                    targetingSummary: "All active users (4)", recipientCountText: "4", deliveredDevicesText: "5 devices received push",
                    skippedNoTokenCount: 2, skippedNoTokenText: "2 users without push token", failedDeviceCount: 0, failedDevicesText: ""
                },
                noTokenUserNames: ["Ahmet", "u9"]
            })
            const page = createTemporaryObject(detailPageComponent, root, { detailController: controller })
            const body = findChild(page, "announcementDetailPageBody")
            verify(body)
            compare(findChild(body, "announcementDetailStatus").visible, data.admin)
            compare(findChild(body, "announcementDetailAdminStats").visible, data.admin)
            compare(findChild(body, "announcementDetailDate").visible, false)
            if (!data.admin)
                return
            compare(findChild(body, "announcementDetailNoTokenRow").visible, true)
            compare(findChild(body, "announcementDetailFailedRow").visible, false)
            const stats = findChild(body, "announcementDetailAdminStats")
            compare(findChild(stats, "announcementDetailNoTokenName"), null)
            stats.expanded = true
            tryVerify(() => findChild(stats, "announcementDetailNoTokenName") !== null)
            compare(findChild(stats, "announcementDetailNoTokenName").text, "Ahmet")
        }

        // The page and the detail page over their own controllers, signed out: nothing to show
        // but the detail page's not-found text, and no warning on the way.
        function test_theRealControllersSignedOut() {
            const page = createTemporaryObject(pageComponent, root)
            verify(page.pageController)
            compare(page.pageController.hasUser, false)
            compare(page.layoutItem, null)
            const detail = createTemporaryObject(detailPageComponent, root, { announcementId: "missing" })
            verify(detail.detailController)
            compare(detail.viewState, AnnouncementDetailPageController.NotFound)
            compare(findChild(detail, "announcementDetailMessage").text, LabelTranslation.translate("announcement_not_found"))
        }

        function test_counterText() {
            const counter = createTemporaryObject(counterComponent, root, { count: 12, maximum: 50 })
            compare(counter.text, "12/50")
        }

        function test_theSingleColumnBodyCounterTurnsRedPastTheLimit_data() {
            return [
                { tag: "500 units", length: 500, remaining: 0, red: false },
                { tag: "501 units", length: 501, remaining: -1, red: true },
            ]
        }
        function test_theSingleColumnBodyCounterTurnsRedPastTheLimit(data) {
            const compose = makeCompose({ bodyText: "x".repeat(data.length) })
            const form = createTemporaryObject(composeFormComponent, root, { controller: compose })
            const counter = findChild(form, "announcementBodyCounter")
            verify(counter.text.indexOf(String(data.remaining)) >= 0, counter.text)
            compare(Qt.colorEqual(counter.color, MosaroColorTokens.resolve(false).danger), data.red)
        }

        function test_fieldLimits() {
            const form = createTemporaryObject(composeFormComponent, root, { controller: makeCompose() })
            compare(findChild(form, "announcementTitleField").maxLength, 50)
            compare(findChild(form, "announcementBodyField").maxLength, 9999)
            const mosaro = createTemporaryObject(mosaroFormComponent, root, { controller: makeCompose() })
            compare(findChild(mosaro, "announcementMosaroTitleField").maxLength, 50)
            compare(findChild(mosaro, "announcementMosaroBodyField").maxLength, 500)
        }

        function test_theModeChoosesThePicker_data() {
            return [
                { tag: "all", mode: 0, users: false, permissions: false },
                { tag: "users", mode: 1, users: true, permissions: false },
                { tag: "permissions", mode: 2, users: false, permissions: true },
            ]
        }
        function test_theModeChoosesThePicker(data) {
            const compose = makeCompose({ users: users(2, 0) })
            const form = createTemporaryObject(composeFormComponent, root, { controller: compose })
            form.inputs.setMode(["all", "users", "permissions"][data.mode])
            compare(compose.targetingMode, data.mode)
            compare(findChild(form, "announcementUserPicker").visible, data.users)
            compare(findChild(form, "announcementPermissionPicker").visible, data.permissions)
        }

        function test_onlyInactiveColleaguesLeaveNoOneToPick() {
            const compose = makeCompose({ users: users(3, 3), targetingMode: 1 })
            const form = createTemporaryObject(composeFormComponent, root, { controller: compose })
            const empty = findChild(form, "announcementUserPickerEmpty")
            verify(empty.visible)
            compare(empty.text, LabelTranslation.translate("announcement_select_users_empty"))
        }

        function test_aChipTogglesItsUserAndTellsThePage() {
            let changes = 0
            const compose = makeCompose({ users: users(2, 0), targetingMode: 1 })
            const form = createTemporaryObject(composeFormComponent, root, {
                controller: compose,
                formChangedAction: () => changes++
            })
            waitForPolish(form)
            const chip = findChild(form, "announcementChip_u1")
            verify(chip)
            mouseClick(chip)
            compare(compose.selectedUserIds, ["u1"])
            compare(changes, 1)
            tryVerify(() => findChild(form, "announcementChip_u1").selected)
        }

        function test_theSendButtonWaitsForAValidFormTheCooldownAndTheSend_data() {
            return [
                { tag: "valid", title: "T", cooldown: "", sending: false, enabled: true },
                { tag: "invalid", title: "", cooldown: "", sending: false, enabled: false },
                { tag: "cooling down", title: "T", cooldown: "4:05", sending: false, enabled: false },
                { tag: "sending", title: "T", cooldown: "", sending: true, enabled: false },
            ]
        }
        function test_theSendButtonWaitsForAValidFormTheCooldownAndTheSend(data) {
            for (const component of [composeFormComponent, mosaroFormComponent]) {
                const compose = makeCompose({ titleText: data.title, bodyText: "Body" })
                const form = createTemporaryObject(component, root, {
                    controller: compose, cooldownText: data.cooldown, isSending: data.sending
                })
                compare(form.sendEnabled, data.enabled)
                compare(findChild(form, "announcementSendCooldownBanner").visible, data.cooldown !== "")
                if (data.cooldown !== "")
                    verify(findChild(form, "announcementCooldownText").text.indexOf("4:05") >= 0)
            }
        }

        function test_theEmptyPreviewShowsThePlaceholders() {
            const form = createTemporaryObject(composeFormComponent, root, {
                controller: makeCompose(), senderDisplayName: "Melis"
            })
            compare(findChild(form, "announcementPreviewTitle").text,
                    LabelTranslation.translate("announcement_preview_title_placeholder"))
            compare(findChild(form, "announcementPreviewBody").text,
                    "Melis: " + LabelTranslation.translate("announcement_preview_body_placeholder"))
        }

        function test_thePreviewPaneListsFiveRecipients_data() {
            return [
                { tag: "seven", count: 7, listed: 5, more: 2 },
                { tag: "five", count: 5, listed: 5, more: 0 },
            ]
        }
        function test_thePreviewPaneListsFiveRecipients(data) {
            // One colleague more than counted, inactive.
            const compose = makeCompose({ users: users(data.count + 1, 1) })
            const pane = createTemporaryObject(previewPaneComponent, root, { composeController: compose })
            compare(pane.listed.length, data.listed)
            compare(pane.more, data.more)
            compare(findChild(pane, "previewPaneMore").visible, data.more > 0)
            verify(findChild(pane, "previewPaneRecipientCount").text.indexOf("(" + data.count + ")") >= 0)
        }

        function test_historyRows() {
            const list = createTemporaryObject(historyListComponent, root, { announcements: [] })
            compare(findChild(list, "announcementListEmpty").text, LabelTranslation.translate("announcement_history_empty"))
            list.announcements = [historyRow]
            waitForPolish(list)
            const row = findChild(list, "announcementListRow")
            verify(row.roundTop && row.roundBottom)
            verify(!row.showsDivider)
            verify(!row.unread)
            compare(findChild(row, "announcementRowExtra").text, "All active users (3)")
            compare(findChild(row, "announcementStatusChip").label, LabelTranslation.translate("announcement_status_failed"))
            compare(findChild(row, "announcementRowMeta").text, "17.03.2026 09:12 · Melis")
        }

        function test_aFailedCardSharesThePendingVariant() {
            const cards = createTemporaryObject(cardsComponent, root, { announcements: [historyRow] })
            const chip = findChild(cards, "announcementCardStatus")
            verify(chip.visible)
            compare(chip.variant, MosaroOrderStatusVariant.Preparing)
            compare(chip.label, LabelTranslation.translate("announcement_status_failed"))
            compare(AnnouncementListTexts.statusChipVariant(AnnouncementSendStatus.Pending), MosaroOrderStatusVariant.Preparing)
            compare(AnnouncementListTexts.statusChipVariant(AnnouncementSendStatus.Sent), MosaroOrderStatusVariant.ProductionComplete)
            compare(AnnouncementListTexts.statusChipVariant(AnnouncementSendStatus.Partial), MosaroOrderStatusVariant.InProduction)
        }

        function test_metaLineLeavesOutAnEmptyDate() {
            compare(AnnouncementListTexts.metaLine("", "Melis"), "Melis")
            compare(AnnouncementListTexts.metaLine("01.02.2026 10:00", "Melis"), "01.02.2026 10:00 · Melis")
        }
    }
}
