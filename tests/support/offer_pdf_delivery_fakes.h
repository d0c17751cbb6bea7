/*
 * Builds a set of PDF service dependencies whose functions log their step, keep what they were
 * given and answer with canned values or a chosen failure. A test sets the public inputs, passes
 * the result of make to the service, and reads the recorded fields once the run is over. Every
 * function holds a plain pointer to the recorder, so the recorder must stay in place and outlive
 * both the dependencies and the run.
 */
#pragma once

#include "features/offers/services/pdf_generation_service.h"
#include "platform/errors/state_error.h"

#include <QImage>
#include <QQuickItem>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace quorvalin::test {

// Stand-ins for everything the PDF service reaches, recording each step in order ("asset:<path>",
// "branding", "isometric", "format", "users", "wait", "build", "write:<name>", "viewer").
class RecordingPdfDependencies {
public:
    struct ShownViewer {
        QUrl url;
        QVariantMap properties;
        bool navigateToOfferDetail = false;
    };

    // What the fake renderer draws: a few pixels of one colour, told apart from any other image.
    static QImage fakeDrawing()
    {
        QImage drawing(4, 3, QImage::Format_RGB32);
        drawing.fill(QColor(0x12, 0x34, 0x56));
        return drawing;
    }

    PdfGenerationSettings settings{QStringLiteral("en"), 20, 34.5, 37.5};
    QSet<QString> missingAssets;
    OfferPdfBranding branding;
    QList<AppUser> users;
    OfferPdfFormattedFields fields{QStringLiteral("17.05.2024"), QStringLiteral("26.40 m³"), {}, {}, {}, {}, {}, {}, QStringLiteral("120,000.00 ₺")};
    QByteArray pdfBytes = QByteArrayLiteral("%PDF-1.7 fake");
    // When set, the build throws a StateError with this text; left empty, it answers pdfBytes.
    std::optional<QString> buildFailure;
    bool failWrite = false;
    bool failViewer = false;
    // Destroyed once the file is written: a screen that closed meanwhile.
    QQuickItem *closeAfterWrite = nullptr;

    QStringList steps;
    // Height, length and width, in the order the renderer receives them.
    std::vector<double> isometricExtents;
    TankIsometricPngRenderer::Options isometricOptions;
    std::optional<TankParametersModel> formattedTank;
    double formattedVatRate = 0;
    QThread *buildThread = nullptr;
    // The steps done when the worker started.
    QStringList stepsBeforeBuild;
    std::optional<OfferPdfPayload> builtPayload;
    std::vector<ShownViewer> viewers;
    QStringList alerts;

    PdfGenerationDependencies make()
    {
        PdfGenerationDependencies d;
        // Read at the time of the call, so settings changed after make still count. Adds no step.
        d.settings = [this] { return settings; };
        d.loadAsset = [this](const QString &path) -> std::optional<QByteArray> {
            // Logged before the check, so a missing asset shows up among the steps too.
            steps << QStringLiteral("asset:") + path;
            if (missingAssets.contains(path))
                return std::nullopt;
            // The path is part of the bytes, so a test can tell which file ended up in which font
            // of the payload.
            return QByteArray("font bytes of ") + path.toUtf8();
        };
        // A coroutine lambda reaches its captured pointer through the function object itself, so
        // the returned dependencies have to live until their tasks are done.
        d.loadBranding = [this]() -> QCoro::Task<OfferPdfBranding> {
            steps << QStringLiteral("branding");
            co_return branding;
        };
        d.loadUsers = [this]() -> QCoro::Task<QList<AppUser>> {
            steps << QStringLiteral("users");
            co_return users;
        };
        d.renderIsometric = [this](double height, double length, double width,
                                   TankIsometricPngRenderer::Options options) -> QCoro::Task<QImage> {
            steps << QStringLiteral("isometric");
            isometricExtents = {height, length, width};
            isometricOptions = options;
            co_return fakeDrawing();
        };
        d.formatFields = [this](const QString &, const Offer &, const TankParametersModel &tank, double vatRate) {
            steps << QStringLiteral("format");
            formattedTank = tank;
            formattedVatRate = vatRate;
            return fields;
        };
        // Runs on the worker: it writes only what the test reads after the await.
        d.buildDocument = [this](const OfferPdfPayload &payload) {
            buildThread = QThread::currentThread();
            // A copy of the list as the worker finds it, so the later write and viewer steps can't
            // appear in it. The build itself adds no entry to steps.
            stepsBeforeBuild = steps;
            // Kept before the failure is thrown, so the payload of a failing build can be checked
            // as well.
            builtPayload = payload;
            if (buildFailure)
                throw StateError(*buildFailure);
            return pdfBytes;
        };
        d.waitForUi = [this]() -> QCoro::Task<void> {
            steps << QStringLiteral("wait");
            co_return;
        };
        d.writeFile = [this](QString fileName, QByteArray) -> QCoro::Task<QString> {
            steps << QStringLiteral("write:") + fileName;
            if (failWrite)
                throw StateError(QStringLiteral("disk full"));
            // The item is gone before the path is answered, so the caller resumes with its screen
            // already closed. It must be allocated with new and have no other owner that deletes
            // it. Clearing the pointer keeps a second write from deleting it again, and a failed
            // write throws above and leaves the item alive.
            delete closeAfterWrite;
            closeAfterWrite = nullptr;
            // No file is created and the bytes are dropped; the path only carries the name.
            co_return QStringLiteral("/private/tmp/") + fileName;
        };
        d.showViewer = [this](QQuickItem *, const Offer &, const QUrl &url, const QVariantMap &properties, bool navigate) {
            steps << QStringLiteral("viewer");
            // A failing viewer leaves its step but no entry in viewers.
            if (failViewer)
                throw StateError(QStringLiteral("no navigator"));
            viewers.push_back({url, properties, navigate});
        };
        // Alerts have their own list, so their place among the steps is not recorded.
        d.alert = [this](QQuickItem *, const QString &text) { alerts << text; };
        return d;
    }
};

} // namespace quorvalin::test
