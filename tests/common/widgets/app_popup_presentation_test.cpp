/*
 * Checks the life of a popup from its showing to its answer: a presentation ends once, with or
 * without a value, and the coroutines waiting for it then resume. The first tests drive a bare
 * presentation, the later ones show sheets and confirmations in a QML window with the haptics
 * recorded. The await helpers copy the result of a wait into a PresentationOutcome, which ordinary
 * test code can read. With shown popups, presentationSettle() has to run between an action and its
 * check.
 */
#include "common/haptics/app_haptics.h"
#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_popup_presentation.h"
#include "common/widgets/app_popup_route.h"
#include "platform/errors/state_error.h"

#include "support/haptics_recording_test.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace quorvalin;

namespace {

// The flag is needed beside the value: a wait that ended without a value and one that is still
// going on both leave the variant invalid.
struct PresentationOutcome {
    bool ended = false;
    QVariant value;
};

// Runs at once up to the co_await and writes through the pointer when it resumes, so the outcome
// has to outlive the wait. Both pointers are parameters because a coroutine keeps copies of its
// parameters.
QCoro::Task<void> awaitPresentation(AppPopupPresentation *presentation, PresentationOutcome *outcome)
{
    auto completion = presentation->completion();
    outcome->value = co_await completion;
    outcome->ended = true;
}

QCoro::Task<void> awaitSheet(QQmlComponent *content, QQuickItem *context, PresentationOutcome *outcome)
{
    auto showing = AppAdaptiveSheet::showAndWait(content, context);
    outcome->value = co_await showing;
    outcome->ended = true;
}

// Serves both kinds of confirmation, so that one test can hold them to the same checks. The
// options are used on the app path only.
QCoro::Task<void> awaitConfirmation(bool mosaro, QQuickItem *context, AppHaptics *haptics, PresentationOutcome *outcome)
{
    AppPopupRoute::AppConfirmOptions options;
    options.confirmText = QStringLiteral("The template goes for good.");
    auto confirming = mosaro ? AppPopupRoute::confirmMosaroAction(QStringLiteral("delete_user"), QStringLiteral("delete_user_confirm"),
                                                                  context, false, QStringLiteral("delete_user"), false, *haptics)
                             : AppPopupRoute::confirmAppAction(QString(), QStringLiteral("delete_user"), context,
                                                               QStringLiteral("delete_user"), options, *haptics);
    const bool confirmed = co_await confirming;
    // Stored as a Bool variant, so a false answer differs from a wait that never resumed.
    outcome->value = confirmed;
    outcome->ended = true;
}

// Handling one event may post another, so a single pass could stop halfway. The fixed 20 passes
// also come to an end when events keep arriving.
void presentationSettle()
{
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
}

} // namespace

TEST(AppPopupPresentationTest, endsOnceAndResumesEveryWaiterWithTheValue)
{
    AppPopupPresentation presentation;
    PresentationOutcome first;
    PresentationOutcome second;
    auto waitingFirst = awaitPresentation(&presentation, &first);
    auto waitingSecond = awaitPresentation(&presentation, &second);
    int completions = 0;
    QObject::connect(&presentation, &AppPopupPresentation::ended, [&] { ++completions; });
    EXPECT_FALSE(first.ended);
    presentation.pop(QStringLiteral("blue"));
    // The first end decides. The later pop and the dismissal neither replace "blue" nor emit ended
    // again.
    presentation.pop(QStringLiteral("red"));
    presentation.dismiss();
    // No events are processed before these checks, so the waiters have to be resumed inside pop()
    // itself.
    EXPECT_TRUE(first.ended);
    EXPECT_TRUE(second.ended);
    EXPECT_EQ(first.value.toString(), QStringLiteral("blue"));
    EXPECT_EQ(second.value.toString(), QStringLiteral("blue"));
    EXPECT_EQ(completions, 1);
    // A late waiter gets the value at once.
    PresentationOutcome late;
    auto waitingLate = awaitPresentation(&presentation, &late);
    EXPECT_TRUE(late.ended);
    EXPECT_EQ(late.value.toString(), QStringLiteral("blue"));
}

TEST(AppPopupPresentationTest, aPresentationThatDiesStillResumesItsWaiterWithoutValue)
{
    auto presentation = std::make_unique<AppPopupPresentation>();
    PresentationOutcome outcome;
    auto waiting = awaitPresentation(presentation.get(), &outcome);
    // Destruction counts as an end too, as the waiting coroutine would otherwise stay suspended
    // for good. It resumes with an invalid variant.
    presentation.reset();
    EXPECT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.value.isValid());
}

TEST(AppPopupPresentationTest, aYesNoPanelAnswersFalseForEveryEndButTrue)
{
    struct Case {
        const char *name;
        // Empty means dismiss() is called, which is not the same as popping an empty value.
        std::optional<QVariant> popped;
        bool expected;
    };
    const Case cases[] = {
        {"confirmed", QVariant(true), true},
        {"cancelled", QVariant(false), false},
        {"dismissed", std::nullopt, false},
    };
    for (const Case &c : cases) {
        AppPopupPresentation presentation;
        presentation.setAnswersYesNo(true);
        if (c.popped)
            presentation.pop(*c.popped);
        else
            presentation.dismiss();
        // The type is checked apart from the value because an invalid variant also reads as false.
        // Without this check, a dismissal that left no answer at all would pass.
        EXPECT_EQ(presentation.result().typeId(), QMetaType::Bool) << c.name;
        EXPECT_EQ(presentation.result().toBool(), c.expected) << c.name;
    }
}

namespace {

// Gives each test a 1000 by 700 window with an item to call from, and a small component to show as
// sheet content.
class AppPopupPresenterTest : public test::HapticsRecordingTest {
protected:
    void SetUp() override
    {
        HapticsRecordingTest::SetUp();
        // Lets the engine find QML modules that are built into the resources under this prefix.
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent windowComponent(&engine);
        // The text is compiled from memory. The URL only names it and serves as the base for
        // relative paths, so no such file has to exist.
        windowComponent.setData("import QtQuick\nWindow { width: 1000; height: 700; visible: true\n"
                                "    Item { objectName: \"caller\"; anchors.fill: parent } }",
                                QUrl(QStringLiteral("file:///views/PresenterWindow.qml")));
        window.reset(windowComponent.create());
        ASSERT_TRUE(window) << windowComponent.errorString().toStdString();
        caller = window->findChild<QQuickItem *>(QStringLiteral("caller"));
        ASSERT_TRUE(caller);
        content.setData("import QtQuick\nRectangle { objectName: \"sheetContent\"; implicitHeight: 200 }",
                        QUrl(QStringLiteral("file:///views/SheetContent.qml")));
    }
    void TearDown() override
    {
        // The window and the popups in it go first, while what the base class has set up still
        // stands.
        window.reset();
        HapticsRecordingTest::TearDown();
    }

    // Finds the presentation through the shown content, and gives null when no sheet is in the
    // window.
    AppPopupPresentation *shownPresentation() const
    {
        auto *shown = window->findChild<QQuickItem *>(QStringLiteral("sheetContent"));
        return shown ? AppPopupRoute::presentationOf(static_cast<const QQuickItem *>(shown)) : nullptr;
    }

    // The engine is declared before the window and the component that use it. Members are
    // destroyed in reverse order, so it goes last.
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    QQuickItem *caller = nullptr;
    QQmlComponent content{&engine};
};

} // namespace

TEST_F(AppPopupPresenterTest, theAwaitedSheetGivesTheValueItsContentPopsWith)
{
    PresentationOutcome outcome;
    auto waiting = awaitSheet(&content, caller, &outcome);
    presentationSettle();
    AppPopupPresentation *presentation = shownPresentation();
    ASSERT_TRUE(presentation);
    EXPECT_TRUE(presentation->isSideSheet());
    auto *shown = window->findChild<QQuickItem *>(QStringLiteral("sheetContent"));
    // An item inside the sheet is recognised as part of a popup. The caller is in the same window
    // but outside the sheet, so it is not.
    EXPECT_TRUE(AppPopupRoute::isAppPopupRoute(shown));
    EXPECT_FALSE(AppPopupRoute::isAppPopupRoute(caller));
    EXPECT_FALSE(outcome.ended);
    // The content needs no pointer to its presentation: pop() finds it from the item and reports
    // whether it did.
    EXPECT_TRUE(AppPopupRoute::pop(shown, 42));
    presentationSettle();
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.value.toInt(), 42);
}

TEST_F(AppPopupPresenterTest, aSheetWhoseWindowGoesResumesItsWaiterWithoutValue)
{
    PresentationOutcome outcome;
    auto waiting = awaitSheet(&content, caller, &outcome);
    presentationSettle();
    // Makes sure that a sheet was really open, as the checks below are about a wait cut short. The
    // caller and the shown content die with the window, so neither may be used after the reset.
    ASSERT_TRUE(shownPresentation());
    window.reset();
    presentationSettle();
    EXPECT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.value.isValid());
}

TEST_F(AppPopupPresenterTest, aCallerOutsideAWindowGetsAStateError)
{
    // An item without a window and a null item are both refused by a throw from present() itself,
    // not by a wait that ends empty.
    QQuickItem loose;
    EXPECT_THROW(AppAdaptiveSheet::present(&content, &loose), StateError);
    EXPECT_THROW(AppAdaptiveSheet::present(&content, nullptr), StateError);
}

TEST_F(AppPopupPresenterTest, aConfirmationWarnsAndADismissalAnswersFalse)
{
    struct Case {
        bool mosaro;
        const char *body;
    };
    // Each name is the objectName by which the shown panel is found in the window.
    const Case cases[] = {{false, "appActionConfirmBody"}, {true, "mosaroActionConfirmSheet"}};
    for (const Case &c : cases) {
        // Both rounds share one fixture, so without this the second would find two feedbacks where
        // one is expected.
        delivered.clear();
        PresentationOutcome outcome;
        auto waiting = awaitConfirmation(c.mosaro, caller, haptics.get(), &outcome);
        presentationSettle();
        // The warning comes when the question appears, before it is answered. The size has to be
        // right before the first element is read.
        ASSERT_EQ(delivered.size(), 1u) << c.body;
        EXPECT_EQ(delivered[0], AppHaptics::Feedback::Warning) << c.body;
        auto *body = window->findChild<QQuickItem *>(QString::fromLatin1(c.body));
        ASSERT_TRUE(body) << c.body;
        AppPopupPresentation *presentation = AppPopupRoute::presentationOf(static_cast<const QQuickItem *>(body));
        ASSERT_TRUE(presentation) << c.body;
        presentation->dismiss();
        presentationSettle();
        EXPECT_TRUE(outcome.ended) << c.body;
        EXPECT_EQ(outcome.value.typeId(), QMetaType::Bool) << c.body;
        EXPECT_FALSE(outcome.value.toBool()) << c.body;
    }
}
