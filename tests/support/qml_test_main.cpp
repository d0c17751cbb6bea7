#include "core/app/bundled_fonts.h"
#include "core/stores/app_settings.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/qml_warning_guard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QtQuickTest>

#include <cstdio>

namespace {
int qmlProblems = 0;

// The desktop's light or dark preference, set by the tests.
class QmlTestBrightness final : public quorvalin::SystemBrightnessSource {
public:
    quorvalin::PlatformBrightness brightness() const override { return m_brightness; }
    void set(quorvalin::PlatformBrightness brightness)
    {
        if (brightness == m_brightness)
            return;
        m_brightness = brightness;
        Q_EMIT brightnessChanged();
    }

private:
    quorvalin::PlatformBrightness m_brightness = quorvalin::PlatformBrightness::Light;
};

// What the tests change of the simulated device: QuorvalinTest.AppSettingsDriver. The settings
// store of every QML test reads this device, never the desktop's, and keeps its preferences in
// memory.
class AppSettingsDriver : public QObject {
    Q_OBJECT

public:
    AppSettingsDriver()
    {
        quorvalin::PreferenceStore::replaceInstance(std::make_unique<quorvalin::PreferenceStore>(
            std::make_shared<quorvalin::MemoryPreferenceBackend>()));
        auto brightness = std::make_unique<QmlTestBrightness>();
        m_brightness = brightness.get();
        quorvalin::AppSettings::Environment environment;
        environment.brightness = std::move(brightness);
        environment.deviceLocaleName = [this] { return m_deviceLocaleName; };
        quorvalin::AppSettings::replaceInstanceForTests(std::make_unique<quorvalin::AppSettings>(std::move(environment)));
    }

    Q_INVOKABLE void setSystemDark(bool dark)
    {
        m_brightness->set(dark ? quorvalin::PlatformBrightness::Dark : quorvalin::PlatformBrightness::Light);
    }
    Q_INVOKABLE void setDeviceLocaleName(const QString &name)
    {
        m_deviceLocaleName = name;
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    }

private:
    QmlTestBrightness *m_brightness = nullptr;
    QString m_deviceLocaleName = QStringLiteral("en_US");
};

class Setup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        quorvalin::BundledFonts::loadAll();
        quorvalin::test::installQmlWarningGuard([](const QString &) { ++qmlProblems; });
        static AppSettingsDriver *driver = new AppSettingsDriver();
        qmlRegisterSingletonInstance("QuorvalinTest", 1, 0, "AppSettingsDriver", driver);
    }
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }
};
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Setup setup;
    const int failures = quick_test_main_with_setup(argc, argv, "quorvalin", nullptr, &setup);
    if (qmlProblems > 0) {
        std::fprintf(stderr, "FAIL: %d QML warning(s) or error(s) while testing\n", qmlProblems);
        return failures + qmlProblems;
    }
    return failures;
}

#include "qml_test_main.moc"
