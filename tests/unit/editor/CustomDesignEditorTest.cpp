#include "../app/AppStateHarness.h"

#include "model/editor/CustomDesignEditor.h"
#include "model/keymodel/Finger.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyboardLookSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUuid>

namespace fingora {
namespace {

using testing::AppStateHarness;

QMap<QString, QString> allFingers(const QString &hex)
{
    QMap<QString, QString> out;
    for (int i = 0; i < 10; ++i)
        out.insert(QString::number(i), hex);
    return out;
}

const KeyLegend kBrand {KeyLegend::Kind::brand, QString(), 1.0, std::nullopt};

TEST(CustomTemplates, WriteSixSettingsAndKeepTheBorderColour)
{
    QMap<QString, QString> paletteFingers;
    for (Finger f : Fingers::allCases)
        paletteFingers.insert(
            QString::number(Fingers::rawValue(f)), FingerColors::palette()[f].toHex());
    QMap<QString, QString> modsAndReturn;
    for (const QString &k : CustomKeyboardTemplates::modifierKeys())
        modsAndReturn.insert(k, QStringLiteral("#B9AFA2"));
    modsAndReturn.insert(QStringLiteral("RETURN"), QStringLiteral("#EE6A35"));
    QMap<QString, QString> midnightKeys = modsAndReturn;
    for (auto it = midnightKeys.begin(); it != midnightKeys.end(); ++it) {
        if (it.key() != QLatin1String("RETURN"))
            *it = QStringLiteral("#262525");
    }
    const QMap<QString, KeyLegend> brandOnReturn {{QStringLiteral("RETURN"), kBrand}};

    struct Case {
        CustomKeyboardTemplate t;
        QMap<QString, QString> fingers, keys;
        QMap<QString, KeyLegend> legends;
        QString panel, frame;
    };
    const Case cases[] = {
        {CustomKeyboardTemplate::fingora, allFingers("#F1EEE9"), modsAndReturn, brandOnReturn,
            "#A1988D", "#D7CFCC"},
        {CustomKeyboardTemplate::midnight, allFingers("#353433"), midnightKeys, brandOnReturn,
            "#141416", "#55555B"},
        {CustomKeyboardTemplate::fingers, paletteFingers, {}, brandOnReturn, "#1F1F24",
            "#C9C9CE"},
        {CustomKeyboardTemplate::blank, allFingers("#ECEAE6"), {}, {}, "#D3CEC7", "#D7CFCC"},
    };
    ASSERT_EQ(modsAndReturn.size(), 32);
    for (const Case &c : cases) {
        AppStateHarness harness;
        auto state = harness.launched();
        state->keyboardLookSettings().customKeyColors = QMap<QString, QString> {{"A", "#123456"}};
        state->keyboardLookSettings().customKeyLegends = QMap<QString, KeyLegend> {{"Q", kBrand}};
        state->keyboardLookSettings().customBorderColor = Color(0.2, 0.4, 0.6, 1);
        state->keyboardLookSettings().customBorderEnabled = true;
        for (int times = 0; times < 2; ++times) {
            state->keyboardLookSettings().applyCustomTemplate(c.t);
            const QString name = CustomKeyboardTemplates::rawValue(c.t);
            EXPECT_EQ(state->keyboardLookSettings().customFingerColors(), c.fingers)
                << name.toStdString();
            EXPECT_EQ(state->keyboardLookSettings().customKeyColors(), c.keys)
                << name.toStdString();
            EXPECT_EQ(state->keyboardLookSettings().customKeyLegends(), c.legends)
                << name.toStdString();
            EXPECT_EQ(state->keyboardLookSettings().customBackPanelColor().toHex(), c.panel)
                << name.toStdString();
            EXPECT_EQ(state->keyboardLookSettings().customFrameColor().toHex(), c.frame)
                << name.toStdString();
            EXPECT_FALSE(state->keyboardLookSettings().customBorderEnabled());
            EXPECT_EQ(state->keyboardLookSettings().customBorderColor(), Color(0.2, 0.4, 0.6, 1));
        }
    }
}

TEST(CustomTemplates, TitlesInTheInterfaceLanguage)
{
    struct Case {
        const char *language;
        CustomKeyboardTemplate t;
        QString title;
    };
    const Case cases[] = {
        {"en-US", CustomKeyboardTemplate::fingora, "Fingora"},
        {"nb-NO", CustomKeyboardTemplate::fingora, "Fingora"},
        {"en-US", CustomKeyboardTemplate::midnight, "Midnight"},
        {"nb-NO", CustomKeyboardTemplate::blank, "Blank"},
        {"nb-NO", CustomKeyboardTemplate::fingers, "Fingre"},
    };
    for (const Case &c : cases) {
        AppStateHarness harness({}, {QString::fromLatin1(c.language)});
        EXPECT_EQ(CustomKeyboardTemplates::title(c.t), c.title) << c.language;
    }
}

// A grid of a few keys: the left index finger has six, the left thumb only SPACE.
const QStringList kGrid {"Q", "A", "Z", "TAB", "R", "T", "F", "G", "V", "B", "SPACE", "RETURN"};
const QStringList kLetters {"Q", "A", "Z", "R", "T", "F", "G", "V", "B"};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        KeyLegendImageStore::overrideDirectory(m_tmp.path());
        state = harness.launched();
        editor = std::make_unique<CustomDesignEditor>(*state);
        editor->setGridKeys(kGrid, kLetters);
    }
    void TearDown() override
    {
        editor.reset();
        KeyLegendImageStore::overrideDirectory(QString());
    }
    // A picture file in the store's own name form.
    QString storedPicture()
    {
        const QString name
            = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".png");
        QFile f(m_tmp.path() + QLatin1Char('/') + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("png");
        return name;
    }
    bool exists(const QString &name) const
    {
        return QFile::exists(m_tmp.path() + QLatin1Char('/') + name);
    }
    static KeyLegend picture(const QString &name)
    {
        return {KeyLegend::Kind::image, name, 1.0, std::nullopt};
    }
    // The legends as the store holds them now, without waiting for the debounced save.
    QMap<QString, KeyLegend> savedLegends() const
    {
        QMap<QString, KeyLegend> out;
        const QJsonObject json = QJsonDocument::fromJson(
            harness.store.object(QStringLiteral("customKeyLegends")).toByteArray())
                                     .object();
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (auto legend = KeyLegend::fromJson(it.value()))
                out.insert(it.key(), *legend);
        }
        return out;
    }

    QTemporaryDir m_tmp;
    AppStateHarness harness;
    std::unique_ptr<AppState> state;
    std::unique_ptr<CustomDesignEditor> editor;
};

TEST_F(EditorTest, TemplateUndoRestoresExactlyTheDesignBeforeTheLastTemplate)
{
    state->keyboardLookSettings().customFingerColors = QMap<QString, QString> {{"3", "#112233"}};
    state->keyboardLookSettings().customKeyColors = QMap<QString, QString> {{"A", "#445566"}};
    state->keyboardLookSettings().customKeyLegends = QMap<QString, KeyLegend> {
        {"Q", {KeyLegend::Kind::text, "GO", 1.3, QStringLiteral("#FFFFFF")}}};
    state->keyboardLookSettings().customBackPanelColor = Color(0.1, 0.2, 0.3, 1);
    state->keyboardLookSettings().customFrameColor = Color(0.4, 0.5, 0.6, 0.5);
    state->keyboardLookSettings().customBorderColor = Color(0.7, 0.8, 0.9, 1);
    state->keyboardLookSettings().customBorderEnabled = true;
    const CustomDesignSnapshot original = CustomDesignSnapshot::of(*state);

    editor->tap("A", false);
    editor->applyTemplate(CustomKeyboardTemplate::midnight);
    EXPECT_TRUE(editor->canUndo());
    EXPECT_EQ(editor->selection(), QSet<QString> {"RETURN"});
    EXPECT_EQ(editor->legendTab(), LegendTab::logo);
    // Later edits do not drop the undo, and undo drops them.
    editor->applyColor("#EE6A35");
    editor->chooseTab(LegendTab::standard);
    state->keyboardLookSettings().customBorderColor = Color(0, 0, 0, 1);
    EXPECT_TRUE(editor->canUndo());
    editor->undoTemplate();
    EXPECT_FALSE(editor->canUndo());
    EXPECT_EQ(CustomDesignSnapshot::of(*state), original);

    // A second template replaces the snapshot: undo goes back to the first template's design.
    editor->applyTemplate(CustomKeyboardTemplate::blank);
    const CustomDesignSnapshot afterBlank = CustomDesignSnapshot::of(*state);
    editor->applyTemplate(CustomKeyboardTemplate::fingora);
    editor->undoTemplate();
    EXPECT_EQ(CustomDesignSnapshot::of(*state), afterBlank);
}

TEST_F(EditorTest, TapsWithAndWithoutShiftOrControl)
{
    struct Case {
        const char *what;
        QStringList before;
        QString primary, key;
        bool toggle;
        QSet<QString> after;
        // Empty: any member of the selection may be primary.
        QString primaryAfter;
    };
    const Case cases[] = {
        {"plain on a selected key among several", {"A", "B", "F"}, "A", "F", false, {"F"}, "F"},
        {"plain on the same key", {"A"}, "A", "A", false, {"A"}, "A"},
        {"toggle on the only key keeps it", {"A"}, "A", "A", true, {"A"}, "A"},
        {"toggle on one of two leaves the other", {"A", "B"}, "A", "A", true, {"B"}, "B"},
        {"toggle removes among three", {"A", "B", "F"}, "A", "A", true, {"B", "F"}, ""},
        {"toggle adds and makes primary", {"A", "B"}, "A", "Q", true, {"A", "B", "Q"}, "Q"},
    };
    for (const Case &c : cases) {
        editor->select(c.before, c.primary);
        editor->tap(c.key, c.toggle);
        EXPECT_EQ(editor->selection(), c.after) << c.what;
        if (c.primaryAfter.isEmpty())
            EXPECT_TRUE(c.after.contains(editor->primary())) << c.what;
        else
            EXPECT_EQ(editor->primary(), c.primaryAfter) << c.what;
    }
}

TEST_F(EditorTest, ChipsSelectFingerLettersAndAll)
{
    editor->tap("G", false);
    editor->selectFinger();
    EXPECT_EQ(editor->selection(), (QSet<QString> {"R", "T", "F", "G", "V", "B"}));
    EXPECT_EQ(editor->primary(), "G");
    editor->selectLetters();
    EXPECT_EQ(editor->selection(), QSet<QString>(kLetters.cbegin(), kLetters.cend()));
    EXPECT_EQ(editor->primary(), "Q");
    editor->selectAll();
    EXPECT_EQ(editor->selection(), QSet<QString>(kGrid.cbegin(), kGrid.cend()));
    EXPECT_EQ(editor->primary(), "Q");
    editor->tap("Z", false);
    EXPECT_EQ(editor->selection(), QSet<QString> {"Z"});

    // A key no finger types: the chip is off and does nothing.
    editor->tap("NOSUCHKEY", false);
    EXPECT_FALSE(editor->primaryFinger());
    editor->selectFinger();
    EXPECT_EQ(editor->selection(), QSet<QString> {"NOSUCHKEY"});
}

TEST_F(EditorTest, ColourGoesToAFingerOnlyWhenAllItsGridKeysAreSelected)
{
    const QMap<QString, QString> before = allFingers("#000000");
    struct Case {
        const char *what;
        QStringList keys;
        // Fingers (raw values) that take the colour.
        QStringList fingers;
    };
    const Case cases[] = {
        {"one key of a finger with six", {"F"}, {}},
        {"the only grid key of the left thumb", {"SPACE"}, {"4"}},
        {"five of six index keys", {"R", "T", "F", "G", "V"}, {}},
        {"all six index keys", {"R", "T", "F", "G", "V", "B"}, {"3"}},
        // Fingers without a grid key keep their colour.
        {"all", kGrid, {"0", "3", "4", "9"}},
    };
    for (const Case &c : cases) {
        state->keyboardLookSettings().customFingerColors = before;
        state->keyboardLookSettings().customKeyColors = QMap<QString, QString> {{"Q", "#111111"}};
        editor->select(c.keys, c.keys.first());
        editor->applyColor("#EE6A35");
        QMap<QString, QString> expectedFingers = before;
        for (const QString &f : c.fingers)
            expectedFingers.insert(f, "#EE6A35");
        EXPECT_EQ(state->keyboardLookSettings().customFingerColors(), expectedFingers) << c.what;
        QMap<QString, QString> expectedKeys {{"Q", "#111111"}};
        for (const QString &k : c.keys)
            expectedKeys.insert(k, "#EE6A35");
        EXPECT_EQ(state->keyboardLookSettings().customKeyColors(), expectedKeys) << c.what;
    }
}

TEST_F(EditorTest, ResetTakesKeysBackToTheirFingerAndLabel)
{
    state->keyboardLookSettings().customKeyColors
        = QMap<QString, QString> {{"A", "#111111"}, {"Q", "#222222"}};
    state->keyboardLookSettings().customKeyLegends
        = QMap<QString, KeyLegend> {{"A", kBrand}, {"Q", kBrand}};
    state->keyboardLookSettings().customFingerColors = QMap<QString, QString> {{"0", "#333333"}};
    editor->tap("A", false);
    EXPECT_EQ(editor->legendTab(), LegendTab::logo);
    editor->resetSelection();
    EXPECT_EQ(state->keyboardLookSettings().customKeyColors(),
        (QMap<QString, QString> {{"Q", "#222222"}}));
    EXPECT_EQ(state->keyboardLookSettings().customKeyLegends(),
        (QMap<QString, KeyLegend> {{"Q", kBrand}}));
    EXPECT_EQ(state->keyboardLookSettings().customFingerColors(),
        (QMap<QString, QString> {{"0", "#333333"}}));
    EXPECT_EQ(editor->legendTab(), LegendTab::standard);
}

TEST_F(EditorTest, LegendsKeepEachKeysSizeAndColour)
{
    const KeyLegend tuned {KeyLegend::Kind::text, "GO", 1.3, QStringLiteral("#FFFFFF")};
    state->keyboardLookSettings().customKeyLegends
        = QMap<QString, KeyLegend> {{"A", tuned}, {"R", kBrand}};
    editor->select(QStringList {"A", "Q", "F"}, "A");
    editor->chooseTab(LegendTab::logo);
    EXPECT_EQ(state->keyboardLookSettings().customKeyLegends().value("A"),
        (KeyLegend {KeyLegend::Kind::brand, QString(), 1.3, QStringLiteral("#FFFFFF")}));
    EXPECT_EQ(state->keyboardLookSettings().customKeyLegends().value("Q"), kBrand);

    // Tuning touches only keys that have a legend.
    editor->select(QStringList {"A", "T"}, "A");
    editor->updateLegends([](KeyLegend &l) { l.scale = 0.6; });
    EXPECT_EQ(state->keyboardLookSettings().customKeyLegends().value("A").scale, 0.6);
    EXPECT_FALSE(state->keyboardLookSettings().customKeyLegends().contains("T"));

    // The tabs that only show content change nothing; standard removes.
    const auto legends = state->keyboardLookSettings().customKeyLegends();
    for (LegendTab t : {LegendTab::icon, LegendTab::emoji, LegendTab::text, LegendTab::image})
        editor->chooseTab(t);
    EXPECT_EQ(state->keyboardLookSettings().customKeyLegends(), legends);
    editor->select(QStringList {"A", "Q", "F"}, "A");
    editor->chooseTab(LegendTab::standard);
    EXPECT_EQ(state->keyboardLookSettings().customKeyLegends(),
        (QMap<QString, KeyLegend> {{"R", kBrand}}));
}

TEST_F(EditorTest, TypedTextIsCleanedAndPicksItsTab)
{
    editor->tap("A", false);
    editor->applyTypedText(QStringLiteral("  hello world \n"));
    EXPECT_EQ(state->keyboardLookSettings().customKeyLegends().value("A").value, "hello wo");
    EXPECT_EQ(editor->legendTab(), LegendTab::text);
    const QString heart = QString::fromUcs4(U"\u2764\uFE0F");
    editor->applyTypedText(heart);
    EXPECT_EQ(state->keyboardLookSettings().customKeyLegends().value("A").value, heart);
    EXPECT_EQ(editor->legendTab(), LegendTab::emoji);
    for (const std::optional<QString> &nothing : {std::optional<QString>(), std::optional<QString>(" \t ")}) {
        editor->applyTypedText(nothing);
        EXPECT_EQ(state->keyboardLookSettings().customKeyLegends().value("A").value, heart);
    }
}

TEST(LegendPresets, TablesAndTheTabOfEachLegend)
{
    EXPECT_EQ(LegendPresets::icons().size(), 38);
    EXPECT_EQ(LegendPresets::icons().first(), "bolt.fill");
    EXPECT_EQ(LegendPresets::icons().last(), "keyboard");
    EXPECT_EQ(LegendPresets::emoji().size(), 24);
    EXPECT_EQ(LegendPresets::emoji().at(2).toUcs4(), (QList<uint> {0x2B50, 0xFE0F}));
    EXPECT_EQ(LegendPresets::texts().size(), 12);
    EXPECT_EQ(LegendPresets::texts().at(6), QString(QChar(0x2605)));
    // Every preset emoji opens the emoji tab; no preset text does.
    for (const QString &e : LegendPresets::emoji())
        EXPECT_EQ(LegendTabs::forLegend(KeyLegend {KeyLegend::Kind::text, e, 1.0, {}}),
            LegendTab::emoji);
    for (const QString &t : LegendPresets::texts())
        EXPECT_EQ(LegendTabs::forLegend(KeyLegend {KeyLegend::Kind::text, t, 1.0, {}}),
            LegendTab::text) << t.toStdString();

    struct Case {
        std::optional<KeyLegend> legend;
        LegendTab tab;
    };
    const Case cases[] = {
        {std::nullopt, LegendTab::standard},
        {KeyLegend {KeyLegend::Kind::brand, "", 1.0, {}}, LegendTab::logo},
        {KeyLegend {KeyLegend::Kind::symbol, "star.fill", 1.0, {}}, LegendTab::icon},
        {KeyLegend {KeyLegend::Kind::image, "x.png", 1.0, {}}, LegendTab::image},
        // A heart without the variation selector is text; with it, emoji.
        {KeyLegend {KeyLegend::Kind::text, QString(QChar(0x2665)), 1.0, {}}, LegendTab::text},
        {KeyLegend {KeyLegend::Kind::text, QString::fromUcs4(U"a\uFE0F"), 1.0, {}},
            LegendTab::emoji},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LegendTabs::forLegend(c.legend), c.tab);
}

TEST(LegendPresets, TypedTextKeepsEightUserPerceivedCharacters)
{
    const QString thumbs = QString::fromUcs4(U"\U0001F44D\U0001F3FD"); // with a skin tone
    const QString family = QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467");
    struct Case {
        QString typed;
        std::optional<QString> kept;
    };
    const Case cases[] = {
        {"  hello world  ", QStringLiteral("hello wo")},
        {"12345678", QStringLiteral("12345678")},
        {"123456789", QStringLiteral("12345678")},
        {"\n GO \t", QStringLiteral("GO")},
        {"", std::nullopt},
        {" \n\t ", std::nullopt},
        {thumbs.repeated(9), thumbs.repeated(8)},
        {family + "abcdefgh", family + "abcdefg"},
        {QString::fromUcs4(U"e\u0301").repeated(9), QString::fromUcs4(U"e\u0301").repeated(8)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LegendPresets::cleanTypedText(c.typed), c.kept) << c.typed.toStdString();
}

TEST_F(EditorTest, PicturesTheUndoNamesSurviveUntilItIsDropped)
{
    const QString old = storedPicture();
    state->keyboardLookSettings().customKeyLegends
        = QMap<QString, KeyLegend> {{"RETURN", picture(old)}};
    editor->applyTemplate(CustomKeyboardTemplate::blank);
    // The design no longer names the picture, the undo still does.
    editor->tap("A", false);
    editor->chooseTab(LegendTab::logo);
    EXPECT_TRUE(exists(old));
    editor->undoTemplate();
    EXPECT_TRUE(exists(old));
    EXPECT_EQ(state->keyboardLookSettings().customKeyLegends().value("RETURN"), picture(old));

    // Replacing the snapshot drops the picture only it named.
    editor->applyTemplate(CustomKeyboardTemplate::blank);
    EXPECT_TRUE(exists(old));
    editor->applyTemplate(CustomKeyboardTemplate::fingers);
    EXPECT_FALSE(exists(old));

    // So does closing the page.
    const QString other = storedPicture();
    state->keyboardLookSettings().customKeyLegends
        = QMap<QString, KeyLegend> {{"A", picture(other)}};
    editor->applyTemplate(CustomKeyboardTemplate::midnight);
    editor->tap("Q", false);
    editor->chooseTab(LegendTab::standard);
    EXPECT_TRUE(exists(other));
    editor.reset();
    EXPECT_FALSE(exists(other));
}

TEST_F(EditorTest, SettingsNoLongerNamingAPictureAreSavedBeforeItsFileGoes)
{
    const QString old = storedPicture();
    const QString unrelated = QStringLiteral("notes.txt");
    QFile(m_tmp.path() + "/" + unrelated).open(QIODevice::WriteOnly);
    editor->tap("A", false);
    editor->applyImport(old);
    EXPECT_EQ(state->keyboardLookSettings().customKeyLegends().value("A"), picture(old));
    const QString replacement = storedPicture();
    editor->applyImport(replacement);
    EXPECT_FALSE(exists(old));
    EXPECT_TRUE(exists(replacement));
    EXPECT_TRUE(exists(unrelated));
    // Saved at once, not only after the debounce.
    EXPECT_EQ(savedLegends().value("A"), picture(replacement));
}

TEST_F(EditorTest, FailedImportShowsItsMessageUntilTheSelectionChanges)
{
    editor->tap("A", false);
    editor->applyImport(KeyLegendImageStore::ImportError {KeyLegendImageStore::ImportError::Kind::empty});
    ASSERT_TRUE(editor->imageMessage());
    EXPECT_EQ(*editor->imageMessage(),
        L10n::shared().string(QStringLiteral("kbedit.image.empty")));
    EXPECT_FALSE(state->keyboardLookSettings().customKeyLegends().contains("A"));
    editor->tap("Q", false);
    EXPECT_FALSE(editor->imageMessage());
}

} // namespace
} // namespace fingora
