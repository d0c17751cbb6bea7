#include "common/image_crop/image_crop_file_steps.h"

#include "common/image_crop/image_crop_editor_page.h"
#include "core/utils/ui_yield.h"

#include <QFile>
#include <QFuture>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <algorithm>

namespace quorvalin::ImageCropFileSteps {

QStringList imageNameFilters()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats()) {
        const QString pattern = QStringLiteral("*.") + QString::fromLatin1(format).toLower();
        if (!patterns.contains(pattern))
            patterns.append(pattern);
    }
    std::sort(patterns.begin(), patterns.end());
    return {patterns.join(QLatin1Char(' '))};
}

std::optional<QByteArray> readFile(const QUrl &file)
{
    if (!file.isLocalFile())
        return std::nullopt;
    QFile input(file.toLocalFile());
    if (!input.open(QIODevice::ReadOnly) || input.size() > kMaxFileBytes)
        return std::nullopt;
    QByteArray bytes = input.read(kMaxFileBytes + 1);
    if (bytes.isEmpty() || bytes.size() > kMaxFileBytes)
        return std::nullopt;
    return bytes;
}

bool pickerStillShown(const QPointer<QQuickItem> &picker)
{
    return picker && picker->window();
}

QCoro::Task<Outcome> readAndCrop(QPointer<QObject> owner, QPointer<QQuickItem> picker, QUrl file, ImageCropExportConfig config,
                                 ImageCropEditorLabels labels, bool isDark, std::stop_token stop)
{
    const auto gone = [&] { return !owner || stop.stop_requested() || !pickerStillShown(picker); };
    auto yielding = yieldToUi(stop);
    const bool yielded = co_await yielding;
    if (!yielded)
        co_return Outcome{};
    QFuture<std::optional<QByteArray>> reading = QtConcurrent::run([file] { return readFile(file); });
    const std::optional<QByteArray> bytes = co_await reading;
    if (gone())
        co_return Outcome{};
    if (!bytes)
        co_return Outcome{Outcome::Kind::Unreadable, {}};
    auto cropping = ImageCropEditorPage::open(picker, std::move(config), *bytes, isDark, std::move(labels));
    const std::optional<QByteArray> cropped = co_await cropping;
    if (!cropped || gone())
        co_return Outcome{};
    co_return Outcome{Outcome::Kind::Cropped, *cropped};
}

} // namespace quorvalin::ImageCropFileSteps
