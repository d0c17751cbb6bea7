// Renders one QML page (usually a small wrapper that fills the page with fixture data) to a PNG.
//   quorvalin_page_preview PAGE.qml OUT.png [WIDTH HEIGHT [NAME=VALUE ...]]
// Each NAME=VALUE sets a property of the page's root before it is built ("true"/"false" give a
// bool, numbers a number, anything else a string), so one page can show several states.
#include "preview/preview_page.h"
#include "support/two_page_pdf.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QTimer>
#include <QVariantMap>

#include <cstdio>

namespace {

// Files the gallery pages show, made for this run: QuorvalinPreview.PreviewFixtures.
class PreviewFixtures : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE QString twoPagePdfPath() { return m_files.twoPagePdfPath(); }
    Q_INVOKABLE QString missingPdfPath() const { return m_files.missingPdfPath(); }

private:
    TwoPagePdfFolder m_files;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 3 && args.size() < 5) {
        std::fprintf(stderr, "usage: quorvalin_page_preview PAGE.qml OUT.png [WIDTH HEIGHT [NAME=VALUE ...]]\n");
        return 2;
    }
    const QString page = args.at(1);
    const QString out = args.at(2);
    const QSize size = args.size() >= 5 ? QSize(args.at(3).toInt(), args.at(4).toInt()) : QSize(1280, 820);
    QVariantMap properties;
    for (qsizetype i = 5; i < args.size(); ++i) {
        const qsizetype equals = args.at(i).indexOf(u'=');
        if (equals <= 0) {
            std::fprintf(stderr, "not a NAME=VALUE property: %s\n", qPrintable(args.at(i)));
            return 2;
        }
        const QString value = args.at(i).mid(equals + 1);
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (value == u"true" || value == u"false")
            properties.insert(args.at(i).left(equals), value == u"true");
        else if (isNumber)
            properties.insert(args.at(i).left(equals), number);
        else
            properties.insert(args.at(i).left(equals), value);
    }

    PreviewFixtures fixtures;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "PreviewFixtures", &fixtures);
    QQuickView view;
    view.setInitialProperties(properties);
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

#include "page_preview.moc"
