#include "features/offers/services/pdf_generation_service.h"
#include "support/ui_slice_meter.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <exception>

using namespace quorvalin;

namespace {

QByteArray offerBenchLogo(QColor colour, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0, 0, width, height), height / 4.0, height / 4.0);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(width * 0.1, height * 0.2, height * 0.6, height * 0.6));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A stainless USD offer of 6 × 4 × 3 modules with both logos: the fuller page.
Offer offerBenchOffer()
{
    Offer::Fields fields;
    fields.id = QStringLiteral("19A3B2C4D10");
    fields.offerNumber = fields.id;
    fields.customerTitle = QStringLiteral("Bergmann Wassertechnik GmbH");
    fields.city = QStringLiteral("İstanbul, Tuzla Organize Sanayi Bölgesi");
    fields.contactName = QStringLiteral("Ayşe Yılmaz");
    fields.contactPhone = QStringLiteral("+90 532 000 00 00");
    fields.currency = QStringLiteral("USD");
    fields.priceExclVat = 18250;
    fields.priceInclVat = 21900;
    fields.date = QDateTime(QDate(2026, 12, 17), QTime(10, 0));
    fields.aFull = 6;
    fields.bFull = 4;
    fields.hFull = 3;
    fields.isStainless = true;
    fields.isOfficial = true;
    fields.volume = 72;
    fields.material = QStringLiteral("AISI 304");
    fields.quantity = 1;
    fields.createdByUserId = QStringLiteral("u1");
    fields.specialNotes = QStringLiteral("Teslimat öncesi saha kontrolü yapılacaktır.");
    fields.paymentType = QStringLiteral("Peşin");
    return Offer(std::move(fields));
}

PdfGenerationService offerBenchService()
{
    PdfGenerationDependencies d;
    d.settings = [] { return PdfGenerationSettings{QStringLiteral("en"), 20, 34.5, 37.5}; };
    // Made once: the stored profile's logos are bytes already.
    OfferPdfBranding branding;
    branding.companyName = QStringLiteral("Quorvalin Tank Sistemleri A.Ş.");
    branding.address = QStringLiteral("Organize Sanayi Bölgesi 12. Cadde No: 4, Kayseri");
    branding.phone = QStringLiteral("+90 352 000 00 00");
    branding.contactLine = QStringLiteral("info@quorvalin.test");
    branding.taxOfficeInfo = QStringLiteral("Erciyes V.D. 1234567890");
    branding.jurisdictionCity = QStringLiteral("Kayseri");
    branding.leftLogo = offerBenchLogo(QColor(0x1e, 0x3a, 0x8a), 600, 200);
    branding.rightLogo = offerBenchLogo(QColor(0x99, 0x1b, 0x1b), 400, 400);
    d.loadBranding = [branding]() -> QCoro::Task<OfferPdfBranding> {
        co_return branding;
    };
    d.loadUsers = []() -> QCoro::Task<QList<AppUser>> {
        co_return QList<AppUser>{AppUser(QStringLiteral("u1"), QStringLiteral("Ayşe Yılmaz"), QStringLiteral("a@x.c"))};
    };
    return PdfGenerationService(d);
}

// With QUORVALIN_BENCH_OFFER_PDF naming a file, the first document is written there, so that
// two builds' documents can be compared (pdftotext, pdftoppm).
void offerBenchKeepDocument(const QByteArray &bytes)
{
    const QString path = qEnvironmentVariable("QUORVALIN_BENCH_OFFER_PDF");
    if (path.isEmpty())
        return;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// From the call to the bytes: preparation (fonts, branding, thicknesses, drawing, texts), the
// frame wait and the layout on its worker. "cold_ms" is the first document of the process, with
// the fonts registered and the drawing's face loaded for the first time: it counts as such only
// when this benchmark runs alone in its process (scripts/offer-pdf-timing runs it so).
void BM_OfferPdfFromCallToBytes(benchmark::State &state)
{
    PdfGenerationService service = offerBenchService();
    const Offer offer = offerBenchOffer();
    QElapsedTimer cold;
    cold.start();
    QByteArray first;
    try {
        first = QCoro::waitFor(service.generatePdfBytes(offer));
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
        return;
    }
    const double coldMs = cold.nsecsElapsed() / 1e6;
    offerBenchKeepDocument(first);
    double longestSliceMs = 0;
    for (auto _ : state) {
        bench::UiSliceMeter meter;
        benchmark::DoNotOptimize(QCoro::waitFor(service.generatePdfBytes(offer)));
        longestSliceMs = std::max(longestSliceMs, meter.longestMs());
    }
    state.counters["cold_ms"] = coldMs;
    state.counters["longest_ui_slice_ms"] = longestSliceMs;
    state.counters["bytes"] = double(first.size());
}
BENCHMARK(BM_OfferPdfFromCallToBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
