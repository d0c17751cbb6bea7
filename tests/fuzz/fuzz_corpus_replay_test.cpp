#include "fuzz/fuzz_one.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <typeinfo>

using namespace quorvalin::fuzz;

namespace {

const QString kCorpus = QStringLiteral(QUORVALIN_FUZZ_CORPUS);

struct ReplayInput {
    QString target;
    QString name; // the file in the target's corpus folder, or what a generated input is
    std::function<QByteArray()> bytes;
};

// How test names show the input.
void PrintTo(const ReplayInput &input, std::ostream *out)
{
    *out << (input.target + QLatin1Char('/') + input.name).toStdString();
}

// Inputs whose name starts with this must be refused the way the reader documents it.
bool mustBeRefused(const ReplayInput &input)
{
    return input.name.startsWith(QStringLiteral("refused_"));
}

// A stored document {"a": {"a": ... {"a": null}}} with `depth` maps inside it. A map body is its
// fixed32 length, the entry count and the entries; every level adds the same 8 bytes, so each
// length follows from the number of levels inside.
QByteArray nestedDocument(int depth)
{
    QByteArray bytes;
    bytes.reserve(8 * (depth + 1));
    for (int level = 0; level <= depth; ++level) {
        char length[4];
        qToLittleEndian(quint32(4 + 8 * (depth - level)), length);
        bytes.append(length, 4);
        bytes.append("\x01\x01" "a", 3);
        bytes.append(level < depth ? '\x09' : '\x00');
    }
    return bytes;
}

// Maps that each claim close to 64 K entries, one inside the next, about 64 KB in all.
QByteArray oversizedCountsDocument()
{
    QByteArray bytes = QByteArray::fromHex("00000000f9ff030009");
    const QByteArray level = QByteArray::fromHex("00000000f0ff030009");
    while (bytes.size() < 64 * 1024)
        bytes.append(level);
    return bytes;
}

std::vector<ReplayInput> replayInputs()
{
    std::vector<ReplayInput> inputs;
    for (const FuzzTarget &target : fuzzTargets()) {
        const QString name = QString::fromLatin1(target.name);
        const QDir folder(kCorpus + QLatin1Char('/') + name);
        for (const QString &file : folder.entryList(QDir::Files, QDir::Name)) {
            const QString path = folder.filePath(file);
            inputs.push_back({name, file, [path] {
                                  QFile input(path);
                                  return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray();
                              }});
        }
    }
    // Too big to keep in the repository.
    inputs.push_back({QStringLiteral("cloud_value_codec"), QStringLiteral("refused_nesting_45000"),
                      [] { return nestedDocument(45000); }});
    inputs.push_back({QStringLiteral("cloud_value_codec"), QStringLiteral("refused_oversized_counts_64k"),
                      [] { return oversizedCountsDocument(); }});
    return inputs;
}

std::string testName(const testing::TestParamInfo<ReplayInput> &info)
{
    std::string name = (info.param.target + QLatin1Char('_') + info.param.name).toStdString();
    for (char &c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

const FuzzTarget *targetNamed(const QString &name)
{
    for (const FuzzTarget &target : fuzzTargets()) {
        if (name == QLatin1String(target.name))
            return &target;
    }
    return nullptr;
}

class FuzzCorpusReplayTest : public testing::TestWithParam<ReplayInput> {};

} // namespace

TEST_P(FuzzCorpusReplayTest, ReadsTheInputAndKeepsItsPromises)
{
    const ReplayInput &input = GetParam();
    const std::string where = (input.target + QLatin1Char('/') + input.name).toStdString();
    const QByteArray bytes = input.bytes();
    const FuzzTarget *target = targetNamed(input.target);
    ASSERT_NE(target, nullptr) << where;

    FuzzOutcome outcome = FuzzOutcome::Read;
    try {
        outcome = target->fuzzOne(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    } catch (const PromiseBroken &broken) {
        FAIL() << where << ": " << broken.what();
    } catch (const std::exception &error) {
        FAIL() << where << ": an exception the reader does not document, " << typeid(error).name() << ": " << error.what();
    }
    if (mustBeRefused(input)) {
        EXPECT_EQ(outcome, FuzzOutcome::Refused) << where << " was read, not refused";
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, FuzzCorpusReplayTest, testing::ValuesIn(replayInputs()), testName);

TEST(FuzzCorpusTest, EveryTargetHasItsProgramAndSeedsAndNothingElseIsThere)
{
    const QDir fuzzFolder(kCorpus + QStringLiteral("/.."));
    QSet<QString> targets;
    for (const FuzzTarget &target : fuzzTargets()) {
        const QString name = QString::fromLatin1(target.name);
        targets.insert(name);
        EXPECT_TRUE(fuzzFolder.exists(name + QStringLiteral("_fuzz.cpp"))) << target.name << " has no fuzz program";
        EXPECT_FALSE(QDir(kCorpus + QLatin1Char('/') + name).isEmpty(QDir::Files)) << target.name << " has no seed inputs";
    }
    for (const QString &program : fuzzFolder.entryList({QStringLiteral("*_fuzz.cpp")}, QDir::Files)) {
        EXPECT_TRUE(targets.contains(program.chopped(int(std::strlen("_fuzz.cpp")))))
            << "fuzz/" << program.toStdString() << " is not in fuzzTargets(), so its corpus is not replayed";
    }
    for (const QString &folder : QDir(kCorpus).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        EXPECT_TRUE(targets.contains(folder)) << "fuzz/corpus/" << folder.toStdString() << " is replayed by no target";
}
