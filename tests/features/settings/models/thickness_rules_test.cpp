/*
 * Checks how thickness settings are read from JSON, written back and compared. The cases climb
 * from one thickness value, either a fixed number or a ladder of volume rules, to the profile of
 * one material and then to the rules that pair a chrome and a galvanized profile. Unusable input
 * gives nothing at the value level, and a fallback at the levels above. Profile reading cases
 * parse a small fragment against the chrome defaults and compare the result with those same
 * defaults. Writing cases compare exact text, so a changed key order or number format fails here.
 */
#include "features/settings/models/thickness_rules.h"

#include <gtest/gtest.h>

#include <QSet>

#include <nlohmann/json.hpp>

using namespace quorvalin;
using json = nlohmann::ordered_json;

namespace {

// Serves both as the fallback for reading and as the expected value, so a fallback check holds
// whatever the default numbers are. The numbers themselves are pinned in
// defaultProfilesHoldTheirValuesFieldByField.
const MaterialThicknessProfile &chromeDefaults()
{
    return ThicknessRules::defaultChromeProfile();
}

// json::parse throws on malformed text, so a typo in a test's literal ends that test with an
// exception and cannot pass for a fallback.
MaterialThicknessProfile readChrome(const char *text)
{
    return MaterialThicknessProfile::fromJson(json::parse(text), chromeDefaults());
}

} // namespace

TEST(VolumeAwareThicknessTest, readsEveryAcceptedForm)
{
    // The arguments follow the order of the JSON keys: thresholdM3, belowOrEqualMm, aboveMm.
    const BaseVolumeThresholdRule rule40(40, 1.2, 1.5);
    struct Case {
        const char *input;
        std::optional<VolumeAwareThickness> expected;
    };
    // A zero or negative number means no thickness, and a zero fixedMm does not hide the
    // volumeRules beside it. A rule with a zero side is dropped: of 40/1.2/0 and 80/1.5/2.0 only
    // the second stays. A ladder left without rules gives nullopt, and a number in quotes is not
    // converted.
    const Case cases[] = {
        {"1.5", VolumeAwareThickness::fixed(1.5)},
        {"2", VolumeAwareThickness::fixed(2.0)},
        {"0", std::nullopt},
        {"-1", std::nullopt},
        {R"({"fixedMm": 1.2})", VolumeAwareThickness::fixed(1.2)},
        {R"({"fixedMm": 0})", std::nullopt},
        {R"([{"thresholdM3": 40, "belowOrEqualMm": 1.2, "aboveMm": 1.5}])", VolumeAwareThickness::ladder({rule40})},
        {R"({"fixedMm": 0, "volumeRules": [{"thresholdM3": 40, "belowOrEqualMm": 1.2, "aboveMm": 1.5}]})",
         VolumeAwareThickness::ladder({rule40})},
        {R"({"volumeRules": []})", std::nullopt},
        {R"({"volumeRules": [{"thresholdM3": 40, "belowOrEqualMm": 1.2, "aboveMm": 0}]})", std::nullopt},
        {R"([{"thresholdM3": 40, "belowOrEqualMm": 1.2, "aboveMm": 0},
             {"thresholdM3": 80, "belowOrEqualMm": 1.5, "aboveMm": 2.0}])",
         VolumeAwareThickness::ladder({BaseVolumeThresholdRule(80, 1.5, 2.0)})},
        {R"("1.5")", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VolumeAwareThickness::tryParse(json::parse(c.input)), c.expected) << c.input;
}

TEST(VolumeAwareThicknessTest, writesFixedAsBareNumberAndLadderAsObject)
{
    // The JSON library writes a double with its decimal part, hence "2.0". The bare "0" below
    // shows that an empty value is written as an integer zero, not as 0.0.
    EXPECT_EQ(VolumeAwareThickness::fixed(2.0).toJson().dump(), "2.0");
    EXPECT_EQ(VolumeAwareThickness().toJson().dump(), "0");
    EXPECT_EQ(VolumeAwareThickness::ladder({BaseVolumeThresholdRule(40, 1.2, 1.5)}).toJson().dump(),
              R"({"volumeRules":[{"thresholdM3":40.0,"belowOrEqualMm":1.2,"aboveMm":1.5}]})");
    // A fixed value without a thickness is written as 0, which reads back as nothing.
    EXPECT_EQ(VolumeAwareThickness::tryParse(VolumeAwareThickness().toJson()), std::nullopt);
}

TEST(MaterialThicknessProfileTest, damagedFieldsTakeTheFallbackWhileIntactOnesSurvive)
{
    const MaterialThicknessProfile profile = readChrome(R"({
        "roofNormalMm": -1,
        "roofOfficialMm": 0,
        "baseForK3Mm": {"fixedMm": 2.5},
        "tensionThicknessMm": "x",
        "postThicknessMm": 3
    })");
    // -1 gives no thickness, so this field alone falls back; the valid fields beside it keep what
    // was read.
    EXPECT_EQ(profile.roofNormalMm(), chromeDefaults().roofNormalMm());
    EXPECT_EQ(profile.roofOfficialMm(), 0.0); // taken as it is; validation rejects it later
    EXPECT_EQ(profile.baseForK3Mm(), VolumeAwareThickness::fixed(2.5));
    EXPECT_EQ(profile.tensionThicknessMm(), chromeDefaults().tensionThicknessMm());
    EXPECT_EQ(profile.postThicknessMm(), VolumeAwareThickness::fixed(3.0));
    // The layer tables and the low base are absent from the input, and an absent key takes the
    // fallback just as a damaged one does.
    EXPECT_EQ(profile.normalLayerMmByK(), chromeDefaults().normalLayerMmByK());
    EXPECT_EQ(profile.baseForLowK(), chromeDefaults().baseForLowK());
}

TEST(MaterialThicknessProfileTest, layerTableAcceptsOnlyEntriesWithExactlyKValidItems)
{
    const MaterialThicknessProfile profile = readChrome(R"({
        "normalLayerMmByK": {"3": [2.0, 1.5], "5": [1, 1, 1, 1, 1], "x": [1], "2": [3.0, "bad", 2.5]},
        "officialLayerMmByK": {"1": [1.8], "2": [2.0, {"fixedMm": 1.5}]}
    })");
    // "3" has two items for three layers, "5" and "x" are no layer counts: fallback lists.
    // "2" keeps two valid items after the bad one is dropped.
    const NormalLayerTable expectedNormal = chromeDefaults().normalLayerMmByK().with(
        2, {VolumeAwareThickness::fixed(3.0), VolumeAwareThickness::fixed(2.5)});
    // K = 2 is replaced in the default table, while K = 1, 3 and 4 keep their default lists. The
    // invalid item is removed before counting, so three items with one bad still satisfy K = 2.
    EXPECT_EQ(profile.normalLayerMmByK(), expectedNormal);
    // Table equality ignores key order, so the comparison above would not notice a change of
    // order; the first entry is checked for that reason.
    ASSERT_EQ(profile.normalLayerMmByK().entries().front().first, 2); // read entries first, then K = 1, 3, 4
    // Official items must be bare numbers: K = 2 keeps only one item and falls back.
    EXPECT_EQ(*profile.officialLayerMmByK().find(1), std::vector<double>{1.8});
    // The object {"fixedMm": 1.5} is a valid item in the normal table but not here, which leaves
    // one item where two are needed.
    EXPECT_EQ(*profile.officialLayerMmByK().find(2), *chromeDefaults().officialLayerMmByK().find(2));
}

TEST(MaterialThicknessProfileTest, olderNormalTableKeyWinsWhenPresent)
{
    // Both keys are given with different numbers to show which one is read: 1.8 comes from
    // normalLayersByK, and 2.2 is ignored.
    const MaterialThicknessProfile legacy = readChrome(R"({
        "normalLayersByK": {"1": [1.8]},
        "normalLayerMmByK": {"1": [2.2]}
    })");
    EXPECT_EQ(*legacy.normalLayerMmByK().find(1), std::vector<VolumeAwareThickness>{VolumeAwareThickness::fixed(1.8)});

    // A null under the older key counts as absent, so the reader moves on to normalLayerMmByK and
    // takes 2.2 instead of the fallback.
    const MaterialThicknessProfile nullLegacy = readChrome(R"({
        "normalLayersByK": null,
        "normalLayerMmByK": {"1": [2.2]}
    })");
    EXPECT_EQ(*nullLegacy.normalLayerMmByK().find(1),
              std::vector<VolumeAwareThickness>{VolumeAwareThickness::fixed(2.2)});
}

TEST(MaterialThicknessProfileTest, readsEveryOlderFormOfTheLowBase)
{
    const VolumeAwareThickness ladder = VolumeAwareThickness::ladder({BaseVolumeThresholdRule(30, 1.0, 2.0)});
    struct Case {
        const char *input;
        VolumeAwareThickness expected;
    };
    // The three flat keys together make a ladder with a single rule, 30/1.0/2.0. If one of their
    // thicknesses is zero the whole trio is discarded and the fallback is used. baseForLowK wins
    // over baseVolumeRules only when it is usable: 1.8 is taken, while 0 lets the rules through.
    const Case cases[] = {
        {R"({"baseVolumeRules": [{"thresholdM3": 30, "belowOrEqualMm": 1.0, "aboveMm": 2.0}]})", ladder},
        {R"({"baseVolumeThresholdM3": 30, "baseLowVolumeMm": 1.0, "baseHighVolumeMm": 2.0})", ladder},
        {R"({"baseVolumeThresholdM3": 30, "baseLowVolumeMm": 0, "baseHighVolumeMm": 2.0})", chromeDefaults().baseForLowK()},
        {R"({"baseForLowK": 1.8, "baseVolumeRules": [{"thresholdM3": 30, "belowOrEqualMm": 1.0, "aboveMm": 2.0}]})",
         VolumeAwareThickness::fixed(1.8)},
        {R"({"baseForLowK": 0, "baseVolumeRules": [{"thresholdM3": 30, "belowOrEqualMm": 1.0, "aboveMm": 2.0}]})", ladder},
    };
    for (const Case &c : cases)
        EXPECT_EQ(readChrome(c.input).baseForLowK(), c.expected) << c.input;
}

TEST(MaterialThicknessProfileTest, collectsThicknessValuesOnceInOrder)
{
    // Values come in the order they are first met, not sorted: the official roof's 1.5, the normal
    // roof's 0.8, then the rest. 1.5 appears again in the layers and the low base but is listed
    // once.
    EXPECT_EQ(chromeDefaults().collectThicknessMmValues(), (std::vector<double>{1.5, 0.8, 1.2, 2.0, 2.5, 3.0}));
    const MaterialThicknessProfile withZeroRoof = chromeDefaults().withRoofOfficialMm(0);
    // A zero is skipped, so the list now begins with the normal roof's 0.8 and not with 0.
    EXPECT_EQ(withZeroRoof.collectThicknessMmValues().front(), 0.8);
}

TEST(MaterialThicknessProfileTest, eachWithReplacesOnlyItsOwnField)
{
    using Fields = MaterialThicknessProfile::Fields;
    // 9.5 occurs nowhere in the chrome defaults, so putting it into any field is a real change.
    const VolumeAwareThickness other = VolumeAwareThickness::fixed(9.5);
    const NormalLayerTable otherNormal{{1, {other}}};
    const OfficialLayerTable otherOfficial{{1, {9.5}}};
    // expect is a plain function pointer, which only a lambda without captures converts to. That
    // is why the lambdas repeat 9.5 and cannot use the variables above.
    struct Case {
        const char *field;
        MaterialThicknessProfile changed;
        void (*expect)(Fields &);
    };
    const Case cases[] = {
        {"roofNormalMm", chromeDefaults().withRoofNormalMm(other),
         [](Fields &f) { f.roofNormalMm = VolumeAwareThickness::fixed(9.5); }},
        {"roofOfficialMm", chromeDefaults().withRoofOfficialMm(9.5), [](Fields &f) { f.roofOfficialMm = 9.5; }},
        {"normalLayerMmByK", chromeDefaults().withNormalLayerMmByK(otherNormal),
         [](Fields &f) { f.normalLayerMmByK = NormalLayerTable{{1, {VolumeAwareThickness::fixed(9.5)}}}; }},
        {"officialLayerMmByK", chromeDefaults().withOfficialLayerMmByK(otherOfficial),
         [](Fields &f) { f.officialLayerMmByK = OfficialLayerTable{{1, {9.5}}}; }},
        {"baseForLowK", chromeDefaults().withBaseForLowK(other),
         [](Fields &f) { f.baseForLowK = VolumeAwareThickness::fixed(9.5); }},
        {"baseForK3Mm", chromeDefaults().withBaseForK3Mm(other),
         [](Fields &f) { f.baseForK3Mm = VolumeAwareThickness::fixed(9.5); }},
        {"baseForK4Mm", chromeDefaults().withBaseForK4Mm(other),
         [](Fields &f) { f.baseForK4Mm = VolumeAwareThickness::fixed(9.5); }},
        {"tensionThicknessMm", chromeDefaults().withTensionThicknessMm(other),
         [](Fields &f) { f.tensionThicknessMm = VolumeAwareThickness::fixed(9.5); }},
        {"postThicknessMm", chromeDefaults().withPostThicknessMm(other),
         [](Fields &f) { f.postThicknessMm = VolumeAwareThickness::fixed(9.5); }},
    };
    // Each row starts from fresh default fields and changes one of them. Comparing the whole
    // struct also catches a method that sets the right field but disturbs another.
    for (const Case &c : cases) {
        Fields expected = chromeDefaults().fields();
        c.expect(expected);
        EXPECT_EQ(c.changed.fields(), expected) << c.field;
        // Building a profile from the edited fields checks that the constructor and the with
        // method lead to equal profiles.
        EXPECT_EQ(c.changed, MaterialThicknessProfile(expected)) << c.field;
        // An equality that ignored this field would still pass the line above. This line shows
        // that the field counts.
        EXPECT_NE(c.changed, chromeDefaults()) << c.field;
    }
}

TEST(MaterialThicknessProfileTest, defaultProfilesHoldTheirValuesFieldByField)
{
    const MaterialThicknessProfile &chrome = chromeDefaults();
    EXPECT_EQ(chrome.roofNormalMm(), VolumeAwareThickness::fixed(0.8));
    EXPECT_EQ(chrome.roofOfficialMm(), 1.5);
    EXPECT_EQ(*chrome.normalLayerMmByK().find(2),
              (std::vector<VolumeAwareThickness>{VolumeAwareThickness::fixed(1.5), VolumeAwareThickness::fixed(1.2)}));
    EXPECT_EQ(*chrome.officialLayerMmByK().find(4), (std::vector<double>{3.0, 2.5, 2.0, 1.5}));
    EXPECT_EQ(chrome.baseForLowK(), VolumeAwareThickness::ladder({BaseVolumeThresholdRule(40, 1.2, 1.5)}));
    EXPECT_EQ(chrome.baseForK3Mm(), VolumeAwareThickness::fixed(2.0));
    EXPECT_EQ(chrome.baseForK4Mm(), VolumeAwareThickness::fixed(2.5));
    EXPECT_EQ(chrome.tensionThicknessMm(), VolumeAwareThickness::fixed(1.5));
    EXPECT_EQ(chrome.postThicknessMm(), VolumeAwareThickness::fixed(2.0));

    // Galvanized shares both roofs, the post and the 40 threshold with chrome, but is thicker in
    // the K = 2 layers, the bases and the tension value. For example, the low base goes from
    // 1.2/1.5 to 1.5/2.0.
    const MaterialThicknessProfile &galvanized = ThicknessRules::defaultGalvanizedProfile();
    EXPECT_EQ(galvanized.roofNormalMm(), VolumeAwareThickness::fixed(0.8));
    EXPECT_EQ(galvanized.roofOfficialMm(), 1.5);
    EXPECT_EQ(*galvanized.normalLayerMmByK().find(2),
              (std::vector<VolumeAwareThickness>{VolumeAwareThickness::fixed(2.0), VolumeAwareThickness::fixed(1.5)}));
    // Both materials have the same official table, so the K = 4 list checked for chrome holds here
    // too.
    EXPECT_EQ(galvanized.officialLayerMmByK(), chrome.officialLayerMmByK());
    EXPECT_EQ(galvanized.baseForLowK(), VolumeAwareThickness::ladder({BaseVolumeThresholdRule(40, 1.5, 2.0)}));
    EXPECT_EQ(galvanized.baseForK3Mm(), VolumeAwareThickness::fixed(2.5));
    EXPECT_EQ(galvanized.baseForK4Mm(), VolumeAwareThickness::fixed(3.0));
    EXPECT_EQ(galvanized.tensionThicknessMm(), VolumeAwareThickness::fixed(2.0));
    EXPECT_EQ(galvanized.postThicknessMm(), VolumeAwareThickness::fixed(2.0));
}

TEST(ThicknessRulesTest, writesTheExactStoredForm)
{
    const json written = ThicknessRules::defaults().toJson();
    // On a const json, operator[] does not insert a missing key, so "chrome" has to be there
    // already.
    const json &chrome = written["chrome"];
    std::vector<std::string> keys;
    for (const auto &[key, value] : chrome.items()) {
        // The structured binding has to name both halves of the pair; this keeps the unused one
        // from raising a warning.
        Q_UNUSED(value);
        keys.push_back(key);
    }
    // ordered_json keeps insertion order, so this compares the order in which the keys are written
    // as well as their names. Adding or moving a field in toJson() means changing this list.
    EXPECT_EQ(keys, (std::vector<std::string>{"roofNormalMm", "roofOfficialMm", "normalLayerMmByK",
                                              "officialLayerMmByK", "baseVolumeRules", "baseForLowK", "baseForK3Mm",
                                              "baseForK4Mm", "tensionThicknessMm", "postThicknessMm"}));
    EXPECT_EQ(chrome["baseForK3Mm"].dump(), "2.0");
    EXPECT_EQ(chrome["normalLayerMmByK"].dump(), R"({"1":[1.2],"2":[1.5,1.2],"3":[2.0,1.5,1.2],"4":[2.5,2.0,1.5,1.2]})");
    EXPECT_EQ(chrome["baseVolumeRules"].dump(), R"([{"thresholdM3":40.0,"belowOrEqualMm":1.2,"aboveMm":1.5}])");
    // A ladder in the low base is written twice: as a bare list under baseVolumeRules and as an
    // object under baseForLowK. The two must carry the same rules.
    EXPECT_EQ(chrome["baseForLowK"].dump(), R"({"volumeRules":[{"thresholdM3":40.0,"belowOrEqualMm":1.2,"aboveMm":1.5}]})");

    // A fixed low base is written once, as a bare number.
    const ThicknessRules fixedBase = ThicknessRules::defaults().copyWith(
        chromeDefaults().withBaseForLowK(VolumeAwareThickness::fixed(1.5)));
    EXPECT_FALSE(fixedBase.toJson()["chrome"].contains("baseVolumeRules"));
    EXPECT_EQ(fixedBase.toJson()["chrome"]["baseForLowK"].dump(), "1.5");
}

TEST(ThicknessRulesTest, roundTripsToEqualRulesAndIdenticalText)
{
    // The ladder is not sorted (80 before 40), the table keys run 3, 1, 2, 4, and one layer holds
    // a ladder, so any sorting or flattening on the way shows up. All four K are present because
    // reading fills a missing one from the defaults, and the reread table would then differ.
    const MaterialThicknessProfile custom =
        chromeDefaults()
            .withRoofNormalMm(VolumeAwareThickness::ladder(
                {BaseVolumeThresholdRule(80, 1.0, 1.5), BaseVolumeThresholdRule(40, 0.8, 1.0)}))
            .withNormalLayerMmByK(NormalLayerTable{
                {3, {VolumeAwareThickness::fixed(2.0), VolumeAwareThickness::ladder({BaseVolumeThresholdRule(50, 1.5, 2.0)}),
                     VolumeAwareThickness::fixed(1.2)}},
                {1, {VolumeAwareThickness::fixed(1.2)}},
                {2, {VolumeAwareThickness::fixed(1.5), VolumeAwareThickness::fixed(1.2)}},
                {4, {VolumeAwareThickness::fixed(2.5), VolumeAwareThickness::fixed(2.0), VolumeAwareThickness::fixed(1.5),
                     VolumeAwareThickness::fixed(1.2)}}})
            .withTensionThicknessMm(VolumeAwareThickness::fixed(1.75));
    const ThicknessRules rules(custom, ThicknessRules::defaultGalvanizedProfile());

    for (const ThicknessRules &original : {ThicknessRules::defaults(), rules}) {
        const QString text = original.toJsonString();
        const ThicknessRules reread = ThicknessRules::fromJsonString(text);
        EXPECT_EQ(reread, original);
        // Rules that compare equal must hash equal, or lookups in a hash container would miss
        // them.
        EXPECT_EQ(qHash(reread), qHash(original));
        // This is stricter than the equality above, which ignores the key order of the tables. The
        // text has to match in order too.
        EXPECT_EQ(reread.toJsonString(), text);
        EXPECT_EQ(ThicknessRules::fromJson(original.toJson()), original);
    }
    // The ladder keeps its stored order and the table its key order.
    EXPECT_NE(rules.toJsonString().indexOf(QStringLiteral(R"("normalLayerMmByK":{"3":)")), -1);
    // The first rule still has threshold 80 after rereading, so the reader does not sort a ladder
    // by threshold.
    EXPECT_EQ(ThicknessRules::fromJsonString(rules.toJsonString()).chrome().roofNormalMm().volumeRules().front().thresholdM3(),
              80.0);
}

TEST(ThicknessRulesTest, unreadableInputGivesTheDefaults)
{
    // The inputs are no text at all, a null string, valid JSON that is not an object, plain words
    // and JSON cut off in the middle. None of them may throw; each gives the complete defaults.
    for (const std::optional<QString> &text :
         {std::optional<QString>(), std::optional<QString>(QString()), std::optional<QString>(QStringLiteral("[]")),
          std::optional<QString>(QStringLiteral("not json")), std::optional<QString>(QStringLiteral("{\"chrome\":"))})
        EXPECT_EQ(ThicknessRules::fromJsonString(text), ThicknessRules::defaults()) << text.value_or("<none>").toStdString();

    // The two materials are read independently. The unusable chrome value falls back as a whole,
    // while galvanized keeps its 2.0 and takes its other fields from the galvanized defaults, not
    // from chrome's.
    const ThicknessRules partly = ThicknessRules::fromJson(json::parse(R"({"chrome": "x", "galvanized": {"roofOfficialMm": 2.0}})"));
    EXPECT_EQ(partly.chrome(), chromeDefaults());
    EXPECT_EQ(partly.galvanized(), ThicknessRules::defaultGalvanizedProfile().withRoofOfficialMm(2.0));
}

TEST(ThicknessRulesTest, tablesCompareAsMapsWhateverTheirKeyOrder)
{
    const NormalLayerTable &table = chromeDefaults().normalLayerMmByK();
    NormalLayerTable reversed;
    // Walking backwards gives a table with the same lists under the same keys but in the opposite
    // order.
    for (auto it = table.entries().rbegin(); it != table.entries().rend(); ++it)
        reversed.set(it->first, it->second);
    const MaterialThicknessProfile reordered = chromeDefaults().withNormalLayerMmByK(reversed);
    EXPECT_EQ(reordered, chromeDefaults());
    // Since equality ignores key order, the hash has to ignore it as well.
    EXPECT_EQ(qHash(reordered), qHash(chromeDefaults()));
    // A counter-check: the two default profiles hold different lists, so equality is not simply
    // true for every pair.
    EXPECT_NE(ThicknessRules::defaults().chrome(), ThicknessRules::defaults().galvanized());
}

TEST(ThicknessRulesTest, anOlderDocumentIsRewrittenInTheCurrentForm)
{
    const ThicknessRules read = ThicknessRules::fromJson(json::parse(R"({
        "chrome": {
            "roofNormalMm": {"fixedMm": 1.0},
            "normalLayersByK": {"1": [1.5], "2": [2.0, 1.5], "3": [2.5, 2.0, 1.5], "4": [3.0, 2.5, 2.0, 1.5]},
            "baseVolumeThresholdM3": 60, "baseLowVolumeMm": 1.5, "baseHighVolumeMm": 2.0
        }
    })"));
    // Copied by value, so the checks below do not depend on how long the result of toJson() lives.
    const json chrome = read.toJson()["chrome"];
    EXPECT_EQ(chrome["roofNormalMm"].dump(), "1.0");
    EXPECT_FALSE(chrome.contains("normalLayersByK"));
    EXPECT_EQ(chrome["normalLayerMmByK"]["1"].dump(), "[1.5]");
    // The flat keys 60, 1.5 and 2.0 come back as one rule in the current form, and the flat keys
    // themselves are no longer written.
    EXPECT_EQ(chrome["baseVolumeRules"].dump(), R"([{"thresholdM3":60.0,"belowOrEqualMm":1.5,"aboveMm":2.0}])");
    EXPECT_FALSE(chrome.contains("baseVolumeThresholdM3"));
    // Reading the rewritten form gives equal rules, so the conversion loses nothing and can be
    // repeated.
    EXPECT_EQ(ThicknessRules::fromJson(read.toJson()), read);
    // The document has no galvanized part, so that whole profile is the default.
    EXPECT_EQ(read.galvanized(), ThicknessRules::defaultGalvanizedProfile());
}
