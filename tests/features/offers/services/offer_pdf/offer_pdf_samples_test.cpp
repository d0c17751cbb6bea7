#include "features/offers/services/offer_pdf/offer_pdf_document.h"

#include "support/offer_pdf_samples.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace quorvalin {
namespace {

// Writes every sample document and a PNG of it for a person to look at:
//   build/tests/quorvalin_tests --gtest_also_run_disabled_tests --gtest_filter='OfferPdfSamples.*'
// The folder is $QUORVALIN_OFFER_PDF_SAMPLES, else /tmp/offer-pdf-samples.
TEST(OfferPdfSamples, DISABLED_WriteForReview)
{
    const QString folder = qEnvironmentVariableIsSet("QUORVALIN_OFFER_PDF_SAMPLES")
                               ? qEnvironmentVariable("QUORVALIN_OFFER_PDF_SAMPLES")
                               : QStringLiteral("/tmp/offer-pdf-samples");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const test::OfferPdfSample &sample : test::offerPdfSamples()) {
        const QString path = folder + QLatin1Char('/') + sample.name + QStringLiteral(".pdf");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(OfferPdfDocument::build(sample.payload));
        file.close();
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"),
                                                       QStringLiteral("-singlefile"), path,
                                                       folder + QLatin1Char('/') + sample.name});
    }
}

} // namespace
} // namespace quorvalin
