/*
 * Opens PDF files with the viewer controller and compares what it reports and what page images
 * draw from it. The fixture writes a two-page file to a temporary folder; open() sets the path and
 * then runs the engine preparation to its end, so results can be read straight after. Page images
 * take the controller, a size and optionally a clip, and are then awaited through the event loop.
 * The drawing test is plain arithmetic and opens nothing.
 */
#include "common/widgets/pdf_viewer/app_pdf_page_image.h"

#include "common/widgets/pdf_viewer/app_pdf_viewer_controller.h"
#include "support/coroutines.h"
#include "support/debug_log_capture.h"
#include "support/two_page_pdf.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using namespace quorvalin;

namespace {

class AppPdfDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its file.
        ASSERT_TRUE(folder.isValid());
        twoPages = folder.filePath(QStringLiteral("two-pages.pdf"));
        ASSERT_TRUE(writeTwoPagePdf(twoPages));
    }
    void open(AppPdfViewerController &controller, const QString &path)
    {
        controller.setPdfPath(path);
        test::run(controller.prepareEngineNow());
    }

    QTemporaryDir folder;
    QString twoPages;
};

bool pdfColoursClose(QColor a, QColor b)
{
    // Alpha is ignored. A channel of 200 against 224 is close, against 225 it is not.
    return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 && std::abs(a.blue() - b.blue()) <= 24;
}

} // namespace

TEST_F(AppPdfDocumentTest, openedDocumentGivesItsPagesInPoints)
{
    AppPdfViewerController controller;
    open(controller, twoPages);
    ASSERT_TRUE(controller.document());
    ASSERT_EQ(controller.pageCount(), 2);
    // pageRect() counts pages from 0, and the second page is the one 842 wide. One point of slack
    // covers A4's true 595.28 × 841.89.
    EXPECT_NEAR(controller.pageRect(0).width(), 595, 1);
    EXPECT_NEAR(controller.pageRect(0).height(), 842, 1);
    EXPECT_NEAR(controller.pageRect(1).width(), 842, 1);
    EXPECT_FALSE(controller.loadFailed());
}

TEST_F(AppPdfDocumentTest, fileThatCannotBeOpenedLogsItsReasonAndShowsTheBanner)
{
    QFile damaged(folder.filePath(QStringLiteral("damaged.pdf")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("%PDF-1.4\nnot a document\n");
    damaged.close();
    const struct {
        const char *name;
        QString path;
        QString line;
    } rows[] = {
        {"missing", folder.filePath(QStringLiteral("missing.pdf")), QStringLiteral("PDF viewer load failed: file not found")},
        {"damaged", damaged.fileName(), QStringLiteral("PDF viewer load failed: invalid file format")},
        {"no path", QString(), QStringLiteral("PDF viewer load failed: no file path")},
    };
    for (const auto &row : rows) {
        // Capturing starts before the controller exists, so a line written at any point of opening
        // counts; a second copy of it fails the row too.
        test::DebugLogCapture log;
        AppPdfViewerController controller;
        open(controller, row.path);
        EXPECT_TRUE(controller.loadFailed()) << row.name;
        EXPECT_EQ(controller.pageCount(), 0) << row.name;
        EXPECT_EQ(log.lines().count(row.line), 1) << row.name << ": " << log.lines().join('|').toStdString();
    }
}

TEST_F(AppPdfDocumentTest, pageImageRendersTheWholePageOrJustTheClippedPartOfIt)
{
    AppPdfViewerController controller;
    open(controller, twoPages);
    AppPdfPageImage whole;
    whole.setController(&controller);
    // 842 × 400 / 595 ≈ 566 keeps the page's proportions.
    whole.setRenderSize(QSize(400, 566));
    ASSERT_TRUE(QTest::qWaitFor([&] { return whole.rendered(); }));
    EXPECT_EQ(whole.image().size(), QSize(400, 566));

    // The part across the top left corner of the blue band (page points 40, 40 at 400 / 595).
    const QRect part(20, 20, 60, 40);
    AppPdfPageImage clipped;
    clipped.setController(&controller);
    // The size stays that of the whole page; the clip is in those same pixels and sets the size of
    // the image.
    clipped.setRenderSize(QSize(400, 566));
    clipped.setRenderClip(part);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clipped.rendered(); }));
    ASSERT_EQ(clipped.image().size(), part.size());
    // The corner falls at 40 × 400 / 595 ≈ 26.9, which is 6.9 inside the part: (2, 2) is outside
    // the band and (30, 8) about a pixel below its top edge.
    for (const QPoint at : {QPoint(2, 2), QPoint(50, 30), QPoint(30, 8), QPoint(10, 35)}) {
        const QColor inPart = clipped.image().pixelColor(at);
        const QColor inWhole = whole.image().pixelColor(at + part.topLeft());
        EXPECT_TRUE(pdfColoursClose(inPart, inWhole))
            << at.x() << "," << at.y() << " " << inPart.name().toStdString() << " vs " << inWhole.name().toStdString();
    }
}

// A stretch by the pixel that rounding costs would resample, and blur, every line of text: an
// image made for the item's shown size is drawn pixel for pixel; an older one fills the item.
TEST(AppPdfPageImageDrawTest, imageMadeForTheItemIsDrawnPixelForPixel)
{
    const struct {
        const char *name;
        QSize image;
        QSizeF item;
        qreal ratio;
        QSizeF drawn;
    } rows[] = {
        {"rounded up at ratio 2", QSize(1011, 1429), QSizeF(505.3, 714.2), 2, QSizeF(505.5, 714.5)},
        {"rounded down at ratio 2", QSize(1010, 1428), QSizeF(505.3, 714.2), 2, QSizeF(505, 714)},
        {"at ratio 1", QSize(404, 571), QSizeF(403.6, 570.9), 1, QSizeF(404, 571)},
        {"at ratio 1.5", QSize(606, 857), QSizeF(403.6, 570.9), 1.5, QSizeF(404, 571.333333)},
        {"older image while zooming", QSize(808, 1142), QSizeF(606, 857), 2, QSizeF(606, 857)},
        {"no ratio yet", QSize(404, 571), QSizeF(403.6, 570.9), 0, QSizeF(404, 571)},
    };
    for (const auto &row : rows) {
        // 1011 / 2 = 505.5 is within a pixel of 505.3 and is kept; 808 / 2 = 404 is far from 606,
        // so the item's size is used. A ratio of 0 acts as 1.
        const QRectF rect = AppPdfPageImage::drawRect(row.image, row.item, row.ratio);
        EXPECT_EQ(rect.topLeft(), QPointF(0, 0)) << row.name;
        EXPECT_NEAR(rect.width(), row.drawn.width(), 1e-5) << row.name;
        EXPECT_NEAR(rect.height(), row.drawn.height(), 1e-5) << row.name;
    }
}
