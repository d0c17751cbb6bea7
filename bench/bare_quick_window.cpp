// The floor of the start-up measure (scripts/startup-timing): a bare Qt Quick window of the
// application's size with one line of text. With QUORVALIN_STARTUP_TRACE=<file> it writes the
// monotonic time of its first swapped frame there, as the application does.
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickView>

#include <chrono>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QQuickView view;
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nRectangle { color: \"#E6E8F2\"; Text { anchors.centerIn: parent; text: \"Quorvalin\" } }", QUrl());
    view.setContent(QUrl(), &component, component.create());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1280, 820);
    QFile trace(qEnvironmentVariable("QUORVALIN_STARTUP_TRACE"));
    if (!trace.fileName().isEmpty() && trace.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&trace] {
            if (trace.pos() > 0)
                return;
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            trace.write("first-frame " + QByteArray::number(qint64(std::chrono::nanoseconds(now).count())) + '\n');
            trace.flush();
        }, Qt::DirectConnection);
    }
    view.show();
    return application.exec();
}
