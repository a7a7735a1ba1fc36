#pragma once
// The language row of the settings window: a globe, "Language" and a pop-up menu of every
// interface language (flag and own name, "system" first). Choosing one writes the setting; the
// settings state switches the texts at once. The menu takes the keyboard while it is open.

#include "model/keymodel/AppLanguage.h"
#include "runtime/Subscription.h"
#include "ui/settings/Binding.h"

#include <QAbstractButton>
#include <QWidget>

class QMenu;

namespace fingora {

class PanelWindowSystem;
struct SettingsContext;

class LanguageMenuButton : public QAbstractButton {
public:
    LanguageMenuButton(Binding<AppLanguage> language, PanelWindowSystem *windows, QWidget *parent = nullptr);

    // The entry's label: flag, one space, own name.
    static QString label(AppLanguage language);
    // A new menu of every language, the chosen one checked.
    QMenu *buildMenu(QWidget *parent);
    void choose(AppLanguage language) { m_language.set(language); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void openMenu();

    Binding<AppLanguage> m_language;
    PanelWindowSystem *m_windows;
};

// The row and the description under it. While it exists, every language change asks for the
// debounced save.
class LanguageRow : public QWidget {
public:
    LanguageRow(SettingsContext &context, QWidget *parent = nullptr);
    LanguageMenuButton *menuButton() const { return m_button; }

private:
    LanguageMenuButton *m_button;
    Subscription m_save;
};

} // namespace fingora
