/*
 * Times turning a filled offer payload into PDF bytes, once with a cold process and then
 * repeatedly warm. A helper builds the payload from fixed sample values, two font files read
 * through the asset directory, a rendered tank drawing and two logos drawn and encoded as PNG.
 * Both benchmarks make that payload before their loop, so only the document build is timed. The
 * cold one has to run first, because the font registration it measures lasts for the process.
 */
#include "features/calculator/widgets/tank_isometric_png_renderer.h"
#include "features/offers/services/offer_pdf/offer_pdf_document.h"
#include "features/offers/services/offer_pdf_preparation.h"
#include "platform/files/asset_directory.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace quorvalin;

namespace {

// A file that can't be opened gives an empty array and no error, so a wrong path shows up only as
// a payload without that font's bytes.
QByteArray offerBenchFile(const QString &relative)
{
    QFile file(AssetDirectory::filePath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray offerBenchPng(const QImage &image)
{
    QByteArray bytes;
    // The buffer writes into the array through a pointer, so the array is declared first and
    // outlives it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray offerBenchLogo(const QColor &colour)
{
    QImage image(480, 200, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without this fill the margin and the rounded corners
    // would hold garbage instead of transparency.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(10, 10, 460, 180), 40, 40);
    // Painting has to end before the image is read for encoding.
    painter.end();
    return offerBenchPng(image);
}

// A branded USD offer with both logos and the drawing as the preparation renders it.
OfferPdfPayload offerBenchPayload()
{
    Offer::Fields fields;
    fields.id = QStringLiteral("19A3F2C4B10");
    fields.offerNumber = fields.id;
    fields.customerTitle = QStringLiteral("Gulf Water Projects LLC");
    fields.city = QStringLiteral("Dubai Industrial City");
    fields.contactName = QStringLiteral("John Carter");
    fields.currency = QStringLiteral("USD");
    fields.priceExclVat = 12000;
    fields.priceInclVat = 14400;
    fields.date = QDateTime(QDate(2026, 3, 5), QTime(10, 0));
    fields.aFull = 4;
    fields.bFull = 3;
    fields.hFull = 3;
    fields.volume = 45.5;
    fields.material = QStringLiteral("AISI 304 Stainless Steel");
    fields.specialNotes = QStringLiteral("Delivery by crane truck.");
    OfferPdfPayload payload;
    payload.offer = Offer(fields);
    payload.language = QStringLiteral("en");
    payload.regularFont = offerBenchFile(QStringLiteral("fonts/Inter-Regular.ttf"));
    payload.boldFont = offerBenchFile(QStringLiteral("fonts/Inter-Bold.ttf"));
    const TankIsometricPngRenderer::Options options = OfferPdfPreparation::isometricOptions();
    payload.isometric = TankIsometricPngRenderer::renderImage(3, 4, 3, options);
    // Ready-made texts that repeat values set above: 14400 as "14,400.00 $", 45.5 as "45.50 m³", 5
    // March 2026 as "05.03.2026". Nothing here derives them, so a changed offer value needs its
    // text changed too.
    payload.fields = {QStringLiteral("05.03.2026"), QStringLiteral("45.50 m³"), QStringLiteral("4.32"),
                      QStringLiteral("3.24"), QStringLiteral("3.24"), QStringLiteral("6.00"), QStringLiteral("4.90"),
                      QStringLiteral("3.80"), QStringLiteral("14,400.00 $")};
    payload.roofThickness = 1.5;
    payload.floorThickness = 3;
    payload.layerThicknesses = {2.5, 2, 1.5};
    payload.needsLadder = true;
    payload.preparedByName = QStringLiteral("Mehmet Demir");
    payload.branding.companyName = QStringLiteral("Quorvalin Tank Systems");
    payload.branding.address = QStringLiteral("Kemalpaşa / İzmir");
    payload.branding.jurisdictionCity = QStringLiteral("İzmir");
    payload.branding.leftLogo = offerBenchLogo(QColor(0x1e, 0x3a, 0x8a));
    payload.branding.rightLogo = offerBenchLogo(QColor(0x0f, 0x76, 0x6e));
    payload.exchangeRateNote = QStringLiteral("* On the offer date, the USD selling rate: 38.42 TL.");
    return payload;
}

// The first document of the process, which also registers the two fonts: run once, before the
// warm ones below.
void BM_OfferPdfDocumentBuildFirst(benchmark::State &state)
{
    const OfferPdfPayload payload = offerBenchPayload();
    for (auto _ : state)
        benchmark::DoNotOptimize(OfferPdfDocument::build(payload));
}
// A fixed single iteration stops the library from repeating the build and averaging warm runs into
// the cold figure. Benchmarks run in the order they are registered, so this registration stays
// above the warm one.
BENCHMARK(BM_OfferPdfDocumentBuildFirst)->Iterations(1)->Unit(benchmark::kMillisecond);

// The worker's share of one offer PDF: decoding the logos, layout and encoding, from the payload
// to the bytes.
void BM_OfferPdfDocumentBuild(benchmark::State &state)
{
    const OfferPdfPayload payload = offerBenchPayload();
    for (auto _ : state)
        benchmark::DoNotOptimize(OfferPdfDocument::build(payload));
}
BENCHMARK(BM_OfferPdfDocumentBuild)->Unit(benchmark::kMillisecond);

} // namespace
