#include "core/app/bundled_fonts.h"
#include "support/qml_warning_guard.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QStandardPaths>
#include <QtQuickTest>

#include <cstdio>

namespace {
int qmlProblems = 0;

class Setup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QStandardPaths::setTestModeEnabled(true);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        quorvalin::BundledFonts::loadAll();
        quorvalin::test::installQmlWarningGuard([](const QString &) { ++qmlProblems; });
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
