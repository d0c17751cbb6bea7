// Renders one QML page (usually a small wrapper that fills the page with fixture data) to a PNG.
//   quorvalin_page_preview PAGE.qml OUT.png [WIDTH HEIGHT]
#include "preview/preview_page.h"

#include <QGuiApplication>
#include <QQuickView>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 3 && args.size() != 5) {
        std::fprintf(stderr, "usage: quorvalin_page_preview PAGE.qml OUT.png [WIDTH HEIGHT]\n");
        return 2;
    }
    const QString page = args.at(1);
    const QString out = args.at(2);
    const QSize size = args.size() == 5 ? QSize(args.at(3).toInt(), args.at(4).toInt()) : QSize(1280, 820);

    QQuickView view;
    view.setColor(Qt::white);
    if (!loadPreviewPage(view, page))
        return 1;
    view.resize(size);
    view.show();

    int status = 0;
    // Give animations and image loads a moment, then take the picture.
    QTimer::singleShot(1500, &view, [&] {
        if (!view.grabWindow().save(out)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            status = 1;
        }
        application.quit();
    });
    application.exec();
    return status;
}
