#pragma once
// What the custom keyboard editor page does, without its widgets: the key selection and its
// primary key, the legend tab, the one-step undo of a template, and every edit of the design.
// Each edit goes straight into the settings state and asks for its debounced save. Lives as long
// as the page is shown. Main thread only.

#include "model/editor/CustomDesignSnapshot.h"
#include "model/editor/CustomKeyboardTemplate.h"
#include "model/editor/LegendPresets.h"
#include "model/keymodel/KeyLegendImageStore.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace fingora {

class AppState;
enum class Finger;

class CustomDesignEditor {
public:
    explicit CustomDesignEditor(AppState &state);
    // The undo snapshot goes with the page, and the pictures only it named with it.
    ~CustomDesignEditor();
    CustomDesignEditor(const CustomDesignEditor &) = delete;
    CustomDesignEditor &operator=(const CustomDesignEditor &) = delete;

    // The keys the page's keyboard shows (spacers excluded), and its letter keys.
    void setGridKeys(QStringList allKeys, QStringList letterKeys);

    const QSet<QString> &selection() const { return m_selection; }
    const QString &primary() const { return m_primary; }
    LegendTab legendTab() const { return m_tab; }
    bool canUndo() const { return m_undo.has_value(); }
    const std::optional<QString> &imageMessage() const { return m_imageMessage; }

    // --- Selection ---
    // A plain click selects the key alone; with `toggle` (Shift or Control held) it adds an
    // unselected key as the primary one, or removes a selected one unless it is the last.
    void tap(const QString &key, bool toggle);
    // Nothing happens without keys; the primary key is `primary` when selected, else any.
    void select(const QStringList &keys, const QString &primary);
    void select(const QSet<QString> &keys, const QString &primary);
    // The tab that shows the primary key's legend.
    void syncTab();
    // The primary key's finger, when the finger mapping knows it (the Finger chip is off
    // without one).
    std::optional<Finger> primaryFinger() const;
    void selectFinger();
    void selectLetters();
    void selectAll();

    // --- Templates ---
    void applyTemplate(CustomKeyboardTemplate t);
    void undoTemplate();

    // --- Colours ---
    // Colours every selected key, and every finger whose keys on the grid are all selected.
    void applyColor(const QString &hex);
    // The selected keys go back to their finger's colour and normal label.
    void resetSelection();

    // --- Legends ---
    void chooseTab(LegendTab tab);
    // Puts the kind and value on every selected key, keeping a key's own size and colour;
    // none removes the selected keys' legends.
    void setLegend(const std::optional<KeyLegend> &legend);
    // Edits the legends the selected keys already have; creates none.
    void updateLegends(const std::function<void(KeyLegend &)> &change);
    // What the text prompt returned (none when cancelled).
    void applyTypedText(const std::optional<QString> &typed);
    // The outcome of importing the picture the user chose, for the selected keys or for `keys`
    // (those selected when it was chosen: an import can take a while).
    void applyImport(const KeyLegendImageStore::ImportResult &result);
    void applyImport(const KeyLegendImageStore::ImportResult &result, const QSet<QString> &keys);
    // Deletes the stored pictures that neither the design nor the undo snapshot names.
    void pruneImages();

private:
    std::optional<Finger> fingerOf(const QString &key) const;
    void setLegend(const std::optional<KeyLegend> &legend, const QSet<QString> &keys);
    void save();

    AppState &m_state;
    QStringList m_allKeys;
    QStringList m_letterKeys;
    QSet<QString> m_selection {QStringLiteral("RETURN")};
    QString m_primary = QStringLiteral("RETURN");
    LegendTab m_tab = LegendTab::logo;
    std::optional<CustomDesignSnapshot> m_undo;
    std::optional<QString> m_imageMessage;
};

} // namespace fingora
