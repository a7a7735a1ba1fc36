#pragma once
// The custom keyboard design page of the settings panel, shown while the keyboard colour mode is
// custom: the template row with its one-step undo, the small keyboard with the selection chips,
// the inspector of the selected keys (colour, legend tabs and their content, legend size and
// colour) and the colours around the keys. Every edit goes straight into the settings state
// (CustomDesignEditor); the page redraws after every change of that state.

#include "model/editor/CustomKeyboardTemplate.h"
#include "model/editor/LegendPresets.h"
#include "runtime/Subscription.h"

#include <QMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace fingora {

class AppState;
class CompactColorRow;
class CustomDesignEditor;
class EditorChip;
class EditorHint;
class EditorKeyLayout;
class EditorKeycap;
class EditorMiniKeyboard;
class EditorSwitch;
class PanelWindowSystem;
class SerialQueue;

class CustomKeyboardEditorPage : public QWidget {
public:
    // `windows` stacks the dialogs above the panels; null keeps the toolkit's own stacking.
    explicit CustomKeyboardEditorPage(
        AppState &state, PanelWindowSystem *windows = nullptr, QWidget *parent = nullptr);
    ~CustomKeyboardEditorPage() override;

    CustomDesignEditor &editor() { return *m_editor; }
    EditorKeyLayout keyLayout() const;

    // What the dialogs are asked through; tests answer them without a window.
    using ImageChooser = std::function<std::optional<QString>()>;
    using TextPrompt = std::function<std::optional<QString>(const QString &initial)>;
    void setImageChooser(ImageChooser chooser) { m_chooseImage = std::move(chooser); }
    void setTextPrompt(TextPrompt prompt) { m_askForText = std::move(prompt); }

    // The parts a test or the gallery reaches for.
    QWidget *templateTile(CustomKeyboardTemplate t) const { return m_tiles.value(t); }
    EditorChip *undoChip() const { return m_undo; }
    EditorMiniKeyboard *miniKeyboard() const { return m_keyboard; }
    QWidget *tabChip(LegendTab tab) const { return m_tabChips.value(tab); }
    EditorChip *imageButton() const { return m_imageButton; }
    EditorChip *textButton() const { return m_textButton; }
    QWidget *legendTuning() const { return m_tuning; }
    QWidget *legendColorRow() const { return m_legendColorRow; }
    CompactColorRow *frameRow() const { return m_frameRow; }
    CompactColorRow *borderColorRow() const { return m_borderColorRow; }
    QLabel *imageMessageLabel() const { return m_imageMessage; }

    // Runs the refresh now rather than after the next turn of the event loop.
    void refreshNow();
    // Waits for the pictures being imported and applies them now (tests).
    void finishImports();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *templateBlock();
    QWidget *keyboardBlock();
    QWidget *inspectorBlock();
    QWidget *inspectorHeader();
    QWidget *legendTabs();
    QWidget *legendContent();
    QWidget *legendTuningRows();
    QWidget *surroundingsBlock();

    void pickImage();
    void promptText();
    // After an edit of the page, and a turn after every change of the settings state.
    void scheduleRefresh();
    void refresh();

    AppState &m_state;
    PanelWindowSystem *m_windows;
    std::unique_ptr<CustomDesignEditor> m_editor;
    ImageChooser m_chooseImage;
    TextPrompt m_askForText;
    Subscription m_changes;
    bool m_refreshPending = false;
    std::vector<std::function<void()>> m_refreshers;

    QMap<CustomKeyboardTemplate, QWidget *> m_tiles;
    QMap<LegendTab, QWidget *> m_tabChips;
    EditorChip *m_undo = nullptr;
    EditorChip *m_fingerChip = nullptr;
    EditorMiniKeyboard *m_keyboard = nullptr;
    QWidget *m_tabContent = nullptr;
    EditorChip *m_imageButton = nullptr;
    EditorChip *m_textButton = nullptr;
    EditorKeycap *m_imagePreview = nullptr;
    QLabel *m_imageMessage = nullptr;
    QWidget *m_tuning = nullptr;
    QWidget *m_legendColorRow = nullptr;
    CompactColorRow *m_frameRow = nullptr;
    CompactColorRow *m_borderColorRow = nullptr;
    EditorSwitch *m_borderSwitch = nullptr;
    // Pictures are drawn here, off the main thread: a large drawing takes seconds. Last, so
    // that it finishes its work while the page still exists.
    std::unique_ptr<SerialQueue> m_imports;
};

// Holds the page while the keyboard colour mode is custom and drops it otherwise, so each time
// the mode comes back to custom the page starts afresh (selection and undo last only while it is
// shown). The visibility section's custom colour card places it as its sub-setting.
class CustomKeyboardEditorHost : public QWidget {
public:
    CustomKeyboardEditorHost(
        AppState &state, PanelWindowSystem *windows = nullptr, QWidget *parent = nullptr);
    ~CustomKeyboardEditorHost() override;

    // The page while the mode is custom, else null.
    CustomKeyboardEditorPage *page() const { return m_page; }
    // Builds or drops the page for the current mode.
    void sync();

private:
    AppState &m_state;
    PanelWindowSystem *m_windows;
    CustomKeyboardEditorPage *m_page = nullptr;
    Subscription m_changes;
};

} // namespace fingora
