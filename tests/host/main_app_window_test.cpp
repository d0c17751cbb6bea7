/*
 * Checks the main window's start state and how its frame is restored from and saved to the
 * preferences. Each test keeps its preferences in memory, stores a frame first if it needs one,
 * and only then calls awakeFromNib(), after which the geometry is compared. A frame is stored as
 * the text "x y width height", and closing the window writes it back.
 */
#include "core/app/app_entry_point.h"
#include "core/app/app_version.h"
#include "host/main_app_window.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {
// Must equal the key the window itself uses, or the stored frames would go unnoticed.
const QString kAutosave = QStringLiteral("QuorvalinMainWindow");

QString savedFrame(const PreferenceStore &store)
{
    return store.getString(kAutosave).value_or(QString());
}

// The window on an engine set up as the program sets it up; the engine outlives the window.
struct PreparedWindow {
    explicit PreparedWindow(PreferenceStore &preferences) : window(preferences, engine) {}

    QQmlEngine engine;
    // Members are built in this order whatever the constructor lists: the engine, its preparation,
    // then the window that needs both. Destruction runs in reverse, so the window goes first.
    std::unique_ptr<QQmlComponent> rootTypes = prepareApplicationEngine(engine);
    MainAppWindow window;
};
} // namespace

TEST(MainAppWindowTest, startsWithTitleMinimumSizeAndRootView)
{
    PreferenceStore preferences(std::make_shared<MemoryPreferenceBackend>());
    PreparedWindow prepared(preferences);
    MainAppWindow &window = prepared.window;
    window.awakeFromNib();

    EXPECT_EQ(window.title().toStdString(), std::string("Quorvalin v") + kAppVersion);
    EXPECT_EQ(window.minimumSize(), QSize(360, 480));
    ASSERT_NE(window.rootObject(), nullptr);
    EXPECT_EQ(window.status(), QQuickView::Ready);
    // No saved frame: the default size, kept inside the screen.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.geometry())) << window.geometry().width();
}

TEST(MainAppWindowTest, restoresAndSavesItsFrame)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Larger than the minimum of 360 by 480, so the size need not be raised. With the screen's
    // free area starting at 0,0 the stored text is "20 30 400 500".
    const QRect saved(available.x() + 20, available.y() + 30, 400, 500);
    PreferenceStore preferences(std::make_shared<MemoryPreferenceBackend>());
    preferences.setString(kAutosave, QStringLiteral("%1 %2 400 500").arg(saved.x()).arg(saved.y()));

    PreparedWindow prepared(preferences);
    MainAppWindow &window = prepared.window;
    window.awakeFromNib();
    EXPECT_EQ(window.geometry(), saved);

    window.setGeometry(available.x() + 10, available.y() + 10, 380, 490);
    QCloseEvent close;
    // sendEvent() delivers the close before it returns, so the saved frame can be read on the next
    // line without turning the event loop.
    QCoreApplication::sendEvent(&window, &close);
    EXPECT_EQ(savedFrame(preferences),
              QStringLiteral("%1 %2 380 490").arg(available.x() + 10).arg(available.y() + 10));
}

TEST(MainAppWindowTest, savedFrameOffScreenOrUnreadableIsReplaced)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Three ways to be unusable: wholly off the screen, not numbers at all, and readable but with
    // a width of zero.
    for (const QString &stored : {QStringLiteral("-5000 -5000 400 500"), QStringLiteral("garbage"),
                                  QStringLiteral("10 10 0 500")}) {
        PreferenceStore preferences(std::make_shared<MemoryPreferenceBackend>());
        preferences.setString(kAutosave, stored);
        PreparedWindow prepared(preferences);
        MainAppWindow &window = prepared.window;
        window.awakeFromNib();
        EXPECT_TRUE(available.contains(window.geometry())) << stored.toStdString();
    }
}
