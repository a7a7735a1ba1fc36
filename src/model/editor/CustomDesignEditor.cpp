#include "model/editor/CustomDesignEditor.h"

#include "model/app/AppState.h"
#include "model/keymodel/Finger.h"
#include "model/renderer/KeyboardLookSettings.h"

namespace fingora {

CustomDesignEditor::CustomDesignEditor(AppState &state)
    : m_state(state)
{
}

CustomDesignEditor::~CustomDesignEditor()
{
    if (m_undo) {
        m_undo.reset();
        pruneImages();
    }
}

void CustomDesignEditor::setGridKeys(QStringList allKeys, QStringList letterKeys)
{
    m_allKeys = std::move(allKeys);
    m_letterKeys = std::move(letterKeys);
}

// --- Selection ---

void CustomDesignEditor::tap(const QString &key, bool toggle)
{
    if (!toggle) {
        select(QStringList {key}, key);
        return;
    }
    QSet<QString> next = m_selection;
    if (!next.contains(key) || next.size() < 2)
        next.insert(key);
    else
        next.remove(key);
    select(next, next.contains(key) ? key : *next.cbegin());
}

void CustomDesignEditor::select(const QStringList &keys, const QString &primary)
{
    select(QSet<QString>(keys.cbegin(), keys.cend()), primary);
}

void CustomDesignEditor::select(const QSet<QString> &keys, const QString &primary)
{
    if (keys.isEmpty())
        return;
    m_selection = keys;
    m_primary = keys.contains(primary) ? primary : *keys.cbegin();
    m_imageMessage.reset();
    syncTab();
}

void CustomDesignEditor::syncTab()
{
    const auto &legends = m_state.keyboardLookSettings().customKeyLegends();
    const auto it = legends.constFind(m_primary);
    m_tab = LegendTabs::forLegend(
        it == legends.cend() ? std::nullopt : std::optional<KeyLegend>(*it));
}

std::optional<Finger> CustomDesignEditor::fingerOf(const QString &key) const
{
    return m_state.fingerMapping.finger(key);
}

std::optional<Finger> CustomDesignEditor::primaryFinger() const
{
    return fingerOf(m_primary);
}

void CustomDesignEditor::selectFinger()
{
    const std::optional<Finger> finger = primaryFinger();
    if (!finger)
        return;
    QStringList keys;
    for (const QString &key : m_allKeys) {
        if (fingerOf(key) == finger)
            keys << key;
    }
    select(keys, m_primary);
}

void CustomDesignEditor::selectLetters()
{
    if (!m_letterKeys.isEmpty())
        select(m_letterKeys, m_letterKeys.first());
}

void CustomDesignEditor::selectAll()
{
    select(m_allKeys, m_primary);
}

// --- Templates ---

void CustomDesignEditor::applyTemplate(CustomKeyboardTemplate t)
{
    CustomDesignSnapshot before = CustomDesignSnapshot::of(m_state);
    const bool replacing = m_undo.has_value();
    m_state.keyboardLookSettings().applyCustomTemplate(t);
    m_undo = std::move(before);
    // Pictures only the replaced snapshot still named can go now.
    if (replacing)
        pruneImages();
    select(QStringList {QStringLiteral("RETURN")}, QStringLiteral("RETURN"));
    save();
}

void CustomDesignEditor::undoTemplate()
{
    if (!m_undo)
        return;
    m_undo->restore(m_state);
    m_undo.reset();
    pruneImages();
    save();
}

// --- Colours ---

void CustomDesignEditor::applyColor(const QString &hex)
{
    QMap<QString, QString> keys = m_state.keyboardLookSettings().customKeyColors();
    for (const QString &key : m_selection)
        keys.insert(key, hex);
    m_state.keyboardLookSettings().customKeyColors = keys;

    QMap<QString, QString> fingers = m_state.keyboardLookSettings().customFingerColors();
    for (Finger finger : Fingers::allCases) {
        bool any = false;
        bool all = true;
        for (const QString &key : m_allKeys) {
            if (fingerOf(key) != finger)
                continue;
            any = true;
            if (!m_selection.contains(key)) {
                all = false;
                break;
            }
        }
        if (any && all)
            fingers.insert(QString::number(Fingers::rawValue(finger)), hex);
    }
    if (fingers != m_state.keyboardLookSettings().customFingerColors())
        m_state.keyboardLookSettings().customFingerColors = fingers;
    save();
}

void CustomDesignEditor::resetSelection()
{
    QMap<QString, QString> colors = m_state.keyboardLookSettings().customKeyColors();
    QMap<QString, KeyLegend> legends = m_state.keyboardLookSettings().customKeyLegends();
    for (const QString &key : m_selection) {
        colors.remove(key);
        legends.remove(key);
    }
    m_state.keyboardLookSettings().customKeyColors = colors;
    m_state.keyboardLookSettings().customKeyLegends = legends;
    pruneImages();
    syncTab();
    save();
}

// --- Legends ---

void CustomDesignEditor::chooseTab(LegendTab tab)
{
    m_tab = tab;
    m_imageMessage.reset();
    if (tab == LegendTab::standard)
        setLegend(std::nullopt);
    else if (tab == LegendTab::logo)
        setLegend(KeyLegend {KeyLegend::Kind::brand, QString(), 1.0, std::nullopt});
}

void CustomDesignEditor::setLegend(const std::optional<KeyLegend> &legend)
{
    setLegend(legend, m_selection);
}

void CustomDesignEditor::setLegend(
    const std::optional<KeyLegend> &legend, const QSet<QString> &keys)
{
    QMap<QString, KeyLegend> legends = m_state.keyboardLookSettings().customKeyLegends();
    for (const QString &key : keys) {
        if (!legend) {
            legends.remove(key);
            continue;
        }
        KeyLegend next = *legend;
        const auto old = legends.constFind(key);
        if (old != legends.cend()) {
            next.scale = old->scale;
            next.colorHex = old->colorHex;
        }
        legends.insert(key, next);
    }
    m_state.keyboardLookSettings().customKeyLegends = legends;
    pruneImages();
    save();
}

void CustomDesignEditor::updateLegends(const std::function<void(KeyLegend &)> &change)
{
    QMap<QString, KeyLegend> legends = m_state.keyboardLookSettings().customKeyLegends();
    for (const QString &key : m_selection) {
        const auto it = legends.find(key);
        if (it != legends.end())
            change(*it);
    }
    m_state.keyboardLookSettings().customKeyLegends = legends;
    save();
}

void CustomDesignEditor::applyTypedText(const std::optional<QString> &typed)
{
    const std::optional<QString> text = typed ? LegendPresets::cleanTypedText(*typed) : std::nullopt;
    if (!text)
        return;
    setLegend(KeyLegend {KeyLegend::Kind::text, *text, 1.0, std::nullopt});
    syncTab();
}

void CustomDesignEditor::applyImport(const KeyLegendImageStore::ImportResult &result)
{
    applyImport(result, m_selection);
}

void CustomDesignEditor::applyImport(
    const KeyLegendImageStore::ImportResult &result, const QSet<QString> &keys)
{
    if (const auto *error = std::get_if<KeyLegendImageStore::ImportError>(&result)) {
        m_imageMessage = error->message();
        return;
    }
    m_imageMessage.reset();
    setLegend(
        KeyLegend {KeyLegend::Kind::image, std::get<QString>(result), 1.0, std::nullopt}, keys);
}

void CustomDesignEditor::pruneImages()
{
    QSet<QString> keeping = legendImageNames(m_state.keyboardLookSettings().customKeyLegends());
    if (m_undo)
        keeping += m_undo->imageNames();
    // The settings that stopped naming a picture reach the disk before its file goes, so a
    // crash in between never leaves a saved design pointing at a deleted picture.
    if (KeyLegendImageStore::prunable(keeping).isEmpty())
        return;
    m_state.saveSettings();
    KeyLegendImageStore::prune(keeping);
}

void CustomDesignEditor::save()
{
    m_state.saveSettingsDebounced();
}

} // namespace fingora
