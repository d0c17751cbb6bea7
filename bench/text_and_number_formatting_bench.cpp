/*
 * Times text helpers: translation lookup, parsing of the translation table, number formatting,
 * title casing and phone input formatting. Larger inputs are prepared before the timed loops. The
 * lookup benchmark changes shared state: it installs its own table and sets the language, then
 * removes the table but leaves the language set.
 */
#include "common/utils/contact_phone_number.h"
#include "core/utils/label_translation.h"
#include "core/utils/locale_number_helper.h"
#include "core/utils/text_table.h"
#include "core/utils/translation_language.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace quorvalin;

namespace {

// A table of the application's size (about 1500 keys) so that lookups meet realistic hashing.
std::shared_ptr<const TextTable> tableOfSize(int keys)
{
    QByteArray content;
    // Each line is a key and three texts, separated by tabs; the keys are numbered from 0 to keys
    // - 1.
    for (int i = 0; i < keys; ++i)
        content += QStringLiteral("feature_key_%1\tMetin %1\tText %1\tText %1\n").arg(i).toUtf8();
    return std::make_shared<TextTable>(TextTable::parse({{QStringLiteral("bench.tsv"), content}}));
}

void BM_Translate(benchmark::State &state)
{
    TextTable::setCurrentForTests(tableOfSize(1533));
    TranslationLanguage::set(QStringLiteral("tr"));
    // With 1533 keys the numbers run from 0 to 1532, so 777 is present and the loop measures a
    // hit.
    const QString key = QStringLiteral("feature_key_777");
    for (auto _ : state)
        benchmark::DoNotOptimize(translate(key));
    // Takes the bench table out again, so later benchmarks in the same process do not see it.
    TextTable::setCurrentForTests(nullptr);
}
BENCHMARK(BM_Translate);

void BM_ParseTextTable(benchmark::State &state)
{
    QByteArray content;
    // These texts also hold a placeholder and a backslash followed by n, not a real line break, so
    // each record still ends at its single newline.
    for (int i = 0; i < 1533; ++i)
        content += QStringLiteral("feature_key_%1\tBir metin {count}\\n %1\tA text {count}\\n %1\tEin Text {count}\\n %1\n").arg(i).toUtf8();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextTable::parse({{QStringLiteral("bench.tsv"), content}}));
}
BENCHMARK(BM_ParseTextTable)->Unit(benchmark::kMillisecond);

// Money columns of long lists format a value per row.
void BM_FormatNumber(benchmark::State &state)
{
    double value = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocaleNumberHelper::format(QStringLiteral("tr"), value, 2));
        // Changes the value so that no two passes in a row format the same number.
        value += 0.01;
    }
}
BENCHMARK(BM_FormatNumber);

void BM_TitleCase(benchmark::State &state)
{
    const QString text = QStringLiteral("toplam kdv dahil fiyat istanbul şubesi");
    for (auto _ : state)
        benchmark::DoNotOptimize(LabelTranslation::toTitleCaseLocale(text, QStringLiteral("tr")));
}
BENCHMARK(BM_TitleCase);

// A paste into the phone field: the work grows with the length of the text, not its square.
void BM_FormatPastedPhoneText(benchmark::State &state)
{
    const QString pasted = QStringLiteral("Tel: ") + QString(int(state.range(0)), QLatin1Char('5'));
    for (auto _ : state)
        benchmark::DoNotOptimize(ContactPhoneNumber::formatPartialNationalInput(pasted, QStringLiteral("TR")));
    // Gives the digit count, without the five characters of the prefix, as n; Complexity() fits
    // the growth over 64, 512, 4096, 32768 and 262144.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FormatPastedPhoneText)->RangeMultiplier(8)->Range(64, 1 << 18)->Complexity();

} // namespace
