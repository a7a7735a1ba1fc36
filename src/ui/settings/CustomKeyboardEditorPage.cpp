#include "ui/settings/CustomKeyboardEditorPage.h"

#include "model/app/AppState.h"
#include "model/editor/CustomDesignEditor.h"
#include "model/editor/EditorKeyLayout.h"
#include "model/keymodel/L10n.h"
#include "model/renderer/KeyboardLook.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/renderer/SystemColors.h"
#include "runtime/SerialQueue.h"
#include "ui/editor/EditorColorControls.h"
#include "ui/editor/EditorControls.h"
#include "ui/editor/EditorDialogs.h"
#include "ui/editor/EditorKeyboard.h"
#include "ui/kit/FontRoles.h"
#include "ui/settings/KitSlider.h"
#include "ui/settings/SettingsStyle.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace fingora {

namespace {

using EditorStyle::text;
using FontRoles::Role;

const QStringList &keyColorPresets()
{
    static const QStringList presets {"#EE6A35", "#F3F1ED", "#D3CCC3", "#8E877E", "#3A393E",
        "#1C1B1F", "#E5484D", "#F59E2B", "#F2D24B", "#4CB860", "#14A394", "#3E9BE0", "#5B5BD6",
        "#8E4EC6", "#E93D82", "#F6C1D4", "#BFE3F5", "#CDEBC4"};
    return presets;
}
const QStringList kLegendColorPresets {"#FFFFFF", "#1C1B1F", "#EE6A35", "#3E9BE0"};
const QStringList kBackPanelPresets {
    "#B9B1A7", "#D3CEC7", "#FFFFFF", "#2A2A2E", "#141416", "#1F2A44", "#FFC2BB", "#EE6A35"};
const QStringList kFramePresets {"#D7CFCC", "#C9C9CE", "#55555B", "#D9B98C", "#E8B4B8", "#9DB7D5"};
const QStringList kBorderPresets {"#FFFFFF", "#000000", "#EE6A35", "#3E9BE0", "#8E877E"};

const char *tabSymbol(LegendTab tab)
{
    switch (tab) {
    case LegendTab::standard: return "character";
    case LegendTab::logo: return "bolt.fill";
    case LegendTab::icon: return "star.square";
    case LegendTab::emoji: return "face.smiling";
    case LegendTab::text: return "textformat";
    case LegendTab::image: return "photo";
    }
    return "";
}

QLabel *editorLabel(const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QVBoxLayout *editorColumn(QWidget *owner, int spacing, int margin = 0)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(spacing);
    return column;
}

// The undo chip comes in with the template change, over 0.2 s; it leaves at once.
void fadeInEditorChip(QWidget *chip)
{
    auto *effect = new QGraphicsOpacityEffect(chip);
    effect->setOpacity(0);
    chip->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", chip);
    fade->setDuration(200);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    QObject::connect(fade, &QPropertyAnimation::finished, chip, [chip] { chip->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// A template's tile: its thumbnail over its title on a faint plate.
class TemplateTile : public QAbstractButton {
public:
    TemplateTile(CustomKeyboardTemplate t, QWidget *parent)
        : QAbstractButton(parent)
        , m_template(t)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(6 + 34 + 5 + 14 + 6);
        setMinimumWidth(60);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(isDown() ? 0.8 : 1.0);
        const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(SettingsStyle::white(0.12), 1));
        p.setBrush(SettingsStyle::white(underMouse() ? 0.08 : 0.05));
        p.drawRoundedRect(plate, 8, 8);
        TemplateThumbnail::paint(p, QRectF(6, 6, width() - 12, 34), m_template);
        p.setFont(FontRoles::font(Role::system, 10.5, FontWeight::semibold));
        p.setPen(SettingsStyle::white(0.85));
        p.drawText(QRectF(6, 6 + 34 + 5, width() - 12, 14), Qt::AlignCenter,
            CustomKeyboardTemplates::title(m_template));
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    CustomKeyboardTemplate m_template;
};

// A legend tab's chip: its symbol over its title, filled in accent while current.
class LegendTabChip : public QAbstractButton {
public:
    LegendTabChip(LegendTab tab, std::function<bool()> isCurrent, QWidget *parent)
        : QAbstractButton(parent)
        , m_tab(tab)
        , m_isCurrent(std::move(isCurrent))
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(6 + 12 + 3 + 12 + 6);
        setMinimumWidth(30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool current = m_isCurrent();
        p.setPen(Qt::NoPen);
        p.setBrush(current ? SettingsStyle::accent(0.85) : SettingsStyle::white(0.06));
        p.drawRoundedRect(QRectF(rect()), 7, 7);
        const QColor ink = SettingsStyle::white(current ? 1.0 : 0.6);
        SettingsStyle::symbol(p, QString::fromLatin1(tabSymbol(m_tab)),
            QRectF((width() - 12) / 2.0, 6, 12, 12), ink);
        p.setFont(FontRoles::font(Role::system, 9.5, FontWeight::semibold));
        p.setPen(ink);
        const QString title = L10n::shared().string(LegendTabs::titleKey(m_tab));
        const QRectF line(2, 6 + 12 + 3, width() - 4, 12);
        p.drawText(line, Qt::AlignCenter,
            QFontMetricsF(p.font()).elidedText(title, Qt::ElideRight, line.width()));
    }

private:
    LegendTab m_tab;
    std::function<bool()> m_isCurrent;
};

// The inspector's card: a faint rounded plate with a thin outline.
class InspectorCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(SettingsStyle::white(0.10), 1));
        p.setBrush(SettingsStyle::white(0.045));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
};

} // namespace

CustomKeyboardEditorPage::CustomKeyboardEditorPage(
    AppState &state, PanelWindowSystem *windows, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_windows(windows)
    , m_editor(std::make_unique<CustomDesignEditor>(state))
    , m_imports(std::make_unique<SerialQueue>(QStringLiteral("com.fingora.app.legendImport")))
{
    m_chooseImage = [this] { return EditorDialogs::chooseImage(window(), m_windows); };
    m_askForText = [this](const QString &initial) {
        return EditorDialogs::askForText(initial, window(), m_windows);
    };
    const EditorKeyLayout grid = keyLayout();
    m_editor->setGridKeys(grid.allKeys(), grid.letterKeys());

    QVBoxLayout *column = editorColumn(this, 14);
    column->setContentsMargins(0, 4, 0, 4);
    column->addWidget(templateBlock());
    column->addWidget(keyboardBlock());
    column->addWidget(inspectorBlock());
    column->addWidget(surroundingsBlock());

    m_changes = m_state.objectWillChange.connect([this] { scheduleRefresh(); });
    m_editor->syncTab();
    refresh();
}

CustomKeyboardEditorPage::~CustomKeyboardEditorPage() = default;

EditorKeyLayout CustomKeyboardEditorPage::keyLayout() const
{
    return EditorKeyLayout::fromSettings(m_state);
}

void CustomKeyboardEditorPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_editor->syncTab();
    refresh();
}

// --- Blocks ---

QWidget *CustomKeyboardEditorPage::templateBlock()
{
    auto *block = new QWidget(this);
    QVBoxLayout *stack = editorColumn(block, 6);
    auto *header = new QHBoxLayout;
    auto *title = new EditorSectionTitle([] { return text("kbedit.templates"); }, block);
    header->addWidget(title);
    header->addStretch(1);
    m_undo = new EditorChip(
        [] { return text("kbedit.undo"); }, true, block, QStringLiteral("arrow.uturn.backward"), 11);
    connect(m_undo, &QAbstractButton::clicked, this, [this] {
        m_editor->undoTemplate();
        refresh();
    });
    header->addWidget(m_undo);
    stack->addLayout(header);
    m_refreshers.emplace_back([this, title] {
        title->retranslate();
        m_undo->setVisible(m_editor->canUndo());
    });

    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(8);
    for (CustomKeyboardTemplate t : CustomKeyboardTemplates::allCases) {
        auto *tile = new TemplateTile(t, block);
        connect(tile, &QAbstractButton::clicked, this, [this, t] {
            const bool appearing = m_undo->isHidden();
            m_editor->applyTemplate(t);
            refresh();
            if (appearing)
                fadeInEditorChip(m_undo);
        });
        tiles->addWidget(tile, 1);
        m_tiles.insert(t, tile);
    }
    stack->addLayout(tiles);
    return block;
}

QWidget *CustomKeyboardEditorPage::keyboardBlock()
{
    auto *block = new QWidget(this);
    QVBoxLayout *stack = editorColumn(block, 8);
    m_keyboard = new EditorMiniKeyboard(
        m_state, [this] { return keyLayout(); }, [this] { return m_editor->selection(); },
        [this](const QString &key, bool toggle) {
            m_editor->tap(key, toggle);
            refresh();
        },
        block);
    stack->addWidget(m_keyboard);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(6);
    auto *hint = new EditorHint([] { return text("kbedit.hint"); }, block, 0.55);
    bar->addWidget(hint, 1);
    bar->addSpacing(6);
    m_fingerChip = new EditorChip([] { return text("kbedit.select.finger"); }, false, block);
    auto *letters = new EditorChip([] { return text("kbedit.select.letters"); }, false, block);
    auto *all = new EditorChip([] { return text("kbedit.select.all"); }, false, block);
    connect(m_fingerChip, &QAbstractButton::clicked, this, [this] {
        m_editor->selectFinger();
        refresh();
    });
    connect(letters, &QAbstractButton::clicked, this, [this] {
        m_editor->selectLetters();
        refresh();
    });
    connect(all, &QAbstractButton::clicked, this, [this] {
        m_editor->selectAll();
        refresh();
    });
    bar->addWidget(m_fingerChip);
    bar->addWidget(letters);
    bar->addWidget(all);
    stack->addLayout(bar);
    m_refreshers.emplace_back([this, hint] {
        hint->retranslate();
        m_fingerChip->setEnabled(m_editor->primaryFinger().has_value());
        const EditorKeyLayout grid = keyLayout();
        m_editor->setGridKeys(grid.allKeys(), grid.letterKeys());
        m_keyboard->updateGeometry();
        m_keyboard->update();
    });
    return block;
}

QWidget *CustomKeyboardEditorPage::inspectorBlock()
{
    auto *card = new InspectorCard(this);
    QVBoxLayout *stack = editorColumn(card, 12, 12);
    stack->addWidget(inspectorHeader());

    auto *colorTitle = new EditorSectionTitle([] { return text("kbedit.color"); }, card);
    stack->addWidget(colorTitle);
    const auto primaryHex = [this] {
        return m_state
            .customColor(m_editor->primary(), m_state.fingerMapping.finger(m_editor->primary()))
            .toHex();
    };
    stack->addWidget(new SwatchGrid(
        keyColorPresets(), primaryHex,
        [this](const QString &hex) {
            m_editor->applyColor(hex);
            refresh();
        },
        card));
    stack->addWidget(new HueToneBars(
        [this] {
            return m_state.customColor(
                m_editor->primary(), m_state.fingerMapping.finger(m_editor->primary()));
        },
        [this](const Color &color) {
            m_editor->applyColor(color.toHex());
            refresh();
        },
        card));

    auto *legendTitle = new EditorSectionTitle([] { return text("kbedit.symbol"); }, card);
    stack->addWidget(legendTitle);
    stack->addWidget(legendTabs());
    stack->addWidget(legendContent());
    stack->addWidget(legendTuningRows());
    m_refreshers.emplace_back([colorTitle, legendTitle] {
        colorTitle->retranslate();
        legendTitle->retranslate();
    });
    return card;
}

QWidget *CustomKeyboardEditorPage::inspectorHeader()
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    const auto primaryFace = [this] {
        EditorKeyFace face;
        const QString &key = m_editor->primary();
        face.fill = m_state.customColor(key, m_state.fingerMapping.finger(key));
        const auto &legends = m_state.keyboardLookSettings().customKeyLegends();
        if (const auto it = legends.constFind(key); it != legends.cend())
            face.legend = *it;
        face.label = keyLayout().label(key);
        return face;
    };
    row->addWidget(new EditorKeycap(34, primaryFace, header));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    QLabel *title = editorLabel(
        FontRoles::font(Role::system, 13, FontWeight::semibold), Qt::white, header);
    QLabel *hex = editorLabel(FontRoles::font(Role::monospaced, 10), SettingsStyle::white(0.5), header);
    texts->addWidget(title);
    texts->addWidget(hex);
    row->addLayout(texts);
    row->addStretch(1);
    auto *reset = new EditorChip([] { return text("kbedit.reset"); }, false, header,
        QStringLiteral("arrow.counterclockwise"), 11, false);
    connect(reset, &QAbstractButton::clicked, this, [this] {
        m_editor->resetSelection();
        refresh();
    });
    row->addWidget(reset);
    m_refreshers.emplace_back([this, title, hex, primaryFace] {
        const QSet<QString> &selection = m_editor->selection();
        title->setText(selection.size() < 2
                ? keyLayout().displayName(m_editor->primary())
                : L10n::shared().format(
                    QStringLiteral("kbedit.selected.count"), {int(selection.size())}));
        hex->setText(primaryFace().fill.toHex());
    });
    return header;
}

QWidget *CustomKeyboardEditorPage::legendTabs()
{
    auto *tabs = new QWidget(this);
    auto *row = new QHBoxLayout(tabs);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (LegendTab tab : LegendTabs::allCases) {
        auto *chip = new LegendTabChip(tab, [this, tab] { return m_editor->legendTab() == tab; }, tabs);
        connect(chip, &QAbstractButton::clicked, this, [this, tab] {
            m_editor->chooseTab(tab);
            refresh();
        });
        row->addWidget(chip, 1);
        m_tabChips.insert(tab, chip);
    }
    return tabs;
}

QWidget *CustomKeyboardEditorPage::legendContent()
{
    // Only the current tab's page is shown, so the card is as tall as that page.
    m_tabContent = new QWidget(this);
    QVBoxLayout *pagesColumn = editorColumn(m_tabContent, 0);
    const auto primaryLegend = [this]() -> std::optional<KeyLegend> {
        const auto &legends = m_state.keyboardLookSettings().customKeyLegends();
        const auto it = legends.constFind(m_editor->primary());
        return it == legends.cend() ? std::nullopt : std::optional<KeyLegend>(*it);
    };
    const auto currentOfKind = [primaryLegend](KeyLegend::Kind kind) {
        return [primaryLegend, kind]() -> std::optional<QString> {
            const std::optional<KeyLegend> legend = primaryLegend();
            return legend && legend->kind == kind ? std::optional<QString>(legend->value) : std::nullopt;
        };
    };
    const auto pickLegend = [this](KeyLegend::Kind kind) {
        return [this, kind](const QString &value) {
            m_editor->setLegend(KeyLegend {kind, value, 1.0, std::nullopt});
            refresh();
        };
    };
    QList<EditorHint *> hints;

    // Standard.
    auto *standard = new QWidget(m_tabContent);
    hints << new EditorHint([] { return text("kbedit.symbol.standardHint"); }, standard);
    editorColumn(standard, 8)->addWidget(hints.last());

    // Logo.
    auto *logo = new QWidget(m_tabContent);
    auto *logoRow = new QHBoxLayout(logo);
    logoRow->setContentsMargins(0, 0, 0, 0);
    logoRow->setSpacing(10);
    logoRow->addWidget(new EditorKeycap(30, [] {
        EditorKeyFace face;
        face.fill = Color::fromHex(QStringLiteral("#EE6A35")).value_or(SystemColors::orange);
        face.legend = KeyLegend {KeyLegend::Kind::brand, QString(), 1.0, std::nullopt};
        return face;
    }, logo), 0, Qt::AlignTop);
    hints << new EditorHint([] { return text("kbedit.symbol.logoHint"); }, logo);
    logoRow->addWidget(hints.last(), 1);

    // Icons.
    auto *icons = new LegendGrid(LegendPresets::icons(), currentOfKind(KeyLegend::Kind::symbol),
        [](QPainter &p, const QRectF &cell, const QString &name) {
            QRectF box(0, 0, 14, 14);
            box.moveCenter(cell.center());
            SettingsStyle::symbol(p, name, box, p.pen().color());
        },
        pickLegend(KeyLegend::Kind::symbol), m_tabContent);

    // Emoji.
    auto *emoji = new QWidget(m_tabContent);
    QVBoxLayout *emojiStack = editorColumn(emoji, 8);
    emojiStack->addWidget(new LegendGrid(LegendPresets::emoji(), currentOfKind(KeyLegend::Kind::text),
        [](QPainter &p, const QRectF &cell, const QString &value) {
            p.setFont(FontRoles::font(Role::emoji, 16));
            p.drawText(cell, Qt::AlignCenter, value);
        },
        pickLegend(KeyLegend::Kind::text), emoji));
    auto *more = new EditorChip([] { return text("kbedit.emoji.more"); }, false, emoji);
    connect(more, &QAbstractButton::clicked, this, [this] { promptText(); });
    emojiStack->addWidget(more, 0, Qt::AlignLeft);

    // Texts.
    auto *texts = new QWidget(m_tabContent);
    QVBoxLayout *textStack = editorColumn(texts, 8);
    textStack->addWidget(new LegendGrid(LegendPresets::texts(), currentOfKind(KeyLegend::Kind::text),
        [](QPainter &p, const QRectF &cell, const QString &value) {
            p.setFont(FontRoles::font(Role::rounded, 11, FontWeight::bold));
            p.drawText(cell, Qt::AlignCenter, value);
        },
        pickLegend(KeyLegend::Kind::text), texts));
    m_textButton = new EditorChip(
        [] { return text("kbedit.text.button"); }, true, texts, QStringLiteral("keyboard"));
    connect(m_textButton, &QAbstractButton::clicked, this, [this] { promptText(); });
    textStack->addWidget(m_textButton, 0, Qt::AlignLeft);

    // Picture.
    auto *image = new QWidget(m_tabContent);
    QVBoxLayout *imageStack = editorColumn(image, 8);
    auto *imageRow = new QHBoxLayout;
    imageRow->setSpacing(10);
    m_imageButton = new EditorChip(
        [] { return text("kbedit.image.button"); }, true, image, QStringLiteral("photo.badge.plus"));
    connect(m_imageButton, &QAbstractButton::clicked, this, [this] { pickImage(); });
    imageRow->addWidget(m_imageButton);
    m_imagePreview = new EditorKeycap(30, [this, primaryLegend] {
        EditorKeyFace face;
        face.fill = m_state.customColor(
            m_editor->primary(), m_state.fingerMapping.finger(m_editor->primary()));
        face.legend = primaryLegend();
        return face;
    }, image);
    imageRow->addWidget(m_imagePreview);
    imageRow->addStretch(1);
    imageStack->addLayout(imageRow);
    hints << new EditorHint([] { return text("kbedit.image.rules"); }, image);
    imageStack->addWidget(hints.last());
    m_imageMessage = editorLabel(FontRoles::font(Role::system, 10.5, FontWeight::medium),
        QColor::fromRgbF(1.0, 0.62, 0.4), image);
    m_imageMessage->setWordWrap(true);
    imageStack->addWidget(m_imageMessage);

    const QList<QWidget *> pages {standard, logo, icons, emoji, texts, image};
    for (QWidget *page : pages)
        pagesColumn->addWidget(page);

    m_refreshers.emplace_back([this, hints, primaryLegend, pages] {
        for (EditorHint *hint : hints)
            hint->retranslate();
        for (int i = 0; i < pages.size(); ++i)
            pages[i]->setVisible(i == int(m_editor->legendTab()));
        const std::optional<KeyLegend> legend = primaryLegend();
        m_imagePreview->setVisible(legend && legend->kind == KeyLegend::Kind::image);
        const std::optional<QString> &message = m_editor->imageMessage();
        m_imageMessage->setVisible(message.has_value());
        m_imageMessage->setText(message ? QStringLiteral("⚠ ") + *message : QString());
    });
    return m_tabContent;
}

QWidget *CustomKeyboardEditorPage::legendTuningRows()
{
    m_tuning = new QWidget(this);
    QVBoxLayout *stack = editorColumn(m_tuning, 8);
    const auto primaryLegend = [this]() -> std::optional<KeyLegend> {
        const auto &legends = m_state.keyboardLookSettings().customKeyLegends();
        const auto it = legends.constFind(m_editor->primary());
        return it == legends.cend() ? std::nullopt : std::optional<KeyLegend>(*it);
    };
    const QFont labelFont = FontRoles::font(Role::system, 11);

    auto *sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(10);
    QLabel *sizeLabel = editorLabel(labelFont, SettingsStyle::white(0.75), m_tuning);
    sizeLabel->setFixedWidth(84);
    sizeRow->addWidget(sizeLabel);
    auto *slider = new KitSlider(
        [primaryLegend] {
            const auto legend = primaryLegend();
            return legend ? legend->scale : 1.0;
        },
        [this](double scale) {
            m_editor->updateLegends([scale](KeyLegend &legend) { legend.scale = scale; });
            refresh();
        },
        0.6, 1.6, 0, m_tuning);
    sizeRow->addWidget(slider, 1);
    QLabel *sizeValue = editorLabel(FontRoles::font(Role::monospaced, 10), SettingsStyle::white(0.6), m_tuning);
    sizeValue->setFixedWidth(40);
    sizeValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sizeRow->addWidget(sizeValue);
    stack->addLayout(sizeRow);

    m_legendColorRow = new QWidget(m_tuning);
    auto *colorRow = new QHBoxLayout(m_legendColorRow);
    colorRow->setContentsMargins(0, 0, 0, 0);
    colorRow->setSpacing(10);
    QLabel *colorLabel = editorLabel(labelFont, SettingsStyle::white(0.75), m_legendColorRow);
    colorLabel->setFixedWidth(84);
    colorRow->addWidget(colorLabel);
    auto *autoChip = new EditorChip([] { return text("common.auto"); }, true, m_legendColorRow);
    connect(autoChip, &QAbstractButton::clicked, this, [this] {
        m_editor->updateLegends([](KeyLegend &legend) { legend.colorHex.reset(); });
        refresh();
    });
    colorRow->addWidget(autoChip);
    for (const QString &hex : kLegendColorPresets) {
        auto *dot = new EditorSwatch(hex, 18, [primaryLegend, hex] {
            const auto legend = primaryLegend();
            return legend && legend->colorHex == hex;
        }, m_legendColorRow);
        connect(dot, &QAbstractButton::clicked, this, [this, hex] {
            m_editor->updateLegends([hex](KeyLegend &legend) { legend.colorHex = hex; });
            refresh();
        });
        colorRow->addWidget(dot);
    }
    colorRow->addStretch(1);
    stack->addWidget(m_legendColorRow);

    m_refreshers.emplace_back(
        [this, primaryLegend, sizeLabel, sizeValue, slider, colorLabel, autoChip] {
            const std::optional<KeyLegend> legend = primaryLegend();
            m_tuning->setVisible(legend.has_value());
            m_legendColorRow->setVisible(legend && legend->kind != KeyLegend::Kind::image);
            sizeLabel->setText(text("kbedit.size"));
            colorLabel->setText(text("kbedit.symbolColor"));
            sizeValue->setText(
                QStringLiteral("%1 %").arg(int(std::trunc((legend ? legend->scale : 1.0) * 100))));
            autoChip->setProminent(!legend || !legend->colorHex);
            slider->update();
        });
    return m_tuning;
}

QWidget *CustomKeyboardEditorPage::surroundingsBlock()
{
    auto *block = new QWidget(this);
    QVBoxLayout *stack = editorColumn(block, 10);
    auto *title = new EditorSectionTitle([] { return text("kbedit.surroundings"); }, block);
    stack->addWidget(title);
    const auto save = [this] { m_state.saveSettingsDebounced(); };

    auto *backPanel = new CompactColorRow([] { return text("custom.backPanelColor"); },
        [this] { return m_state.keyboardLookSettings().customBackPanelColor(); }, kBackPanelPresets,
        [this, save](const Color &color) {
            m_state.keyboardLookSettings().customBackPanelColor = color;
            save();
        },
        block);
    stack->addWidget(backPanel);
    m_frameRow = new CompactColorRow([] { return text("kbedit.frame"); },
        [this] { return m_state.keyboardLookSettings().customFrameColor(); }, kFramePresets,
        [this, save](const Color &color) {
            m_state.keyboardLookSettings().customFrameColor = color;
            save();
        },
        block);
    stack->addWidget(m_frameRow);

    auto *switchRow = new QHBoxLayout;
    switchRow->setSpacing(10);
    QLabel *switchLabel = editorLabel(
        FontRoles::font(Role::system, 11.5), SettingsStyle::white(0.85), block);
    switchRow->addWidget(switchLabel);
    switchRow->addStretch(1);
    m_borderSwitch = new EditorSwitch(
        [this] { return m_state.keyboardLookSettings().customBorderEnabled(); }, block);
    connect(m_borderSwitch, &QAbstractButton::clicked, this, [this, save] {
        m_state.keyboardLookSettings().customBorderEnabled
            = !m_state.keyboardLookSettings().customBorderEnabled();
        save();
        refresh();
    });
    switchRow->addWidget(m_borderSwitch);
    stack->addLayout(switchRow);

    m_borderColorRow = new CompactColorRow([] { return text("custom.borderColor"); },
        [this] { return m_state.keyboardLookSettings().customBorderColor(); }, kBorderPresets,
        [this, save](const Color &color) {
            m_state.keyboardLookSettings().customBorderColor = color;
            save();
        },
        block);
    stack->addWidget(m_borderColorRow);

    m_refreshers.emplace_back([this, title, backPanel, switchLabel] {
        title->retranslate();
        backPanel->retranslate();
        m_frameRow->retranslate();
        m_borderColorRow->retranslate();
        switchLabel->setText(text("custom.bordersAllKeys"));
        m_frameRow->setVisible(
            KeyboardLooks::isRaised3D(m_state.keyboardLookSettings().keyboardLook()));
        m_borderColorRow->setVisible(m_state.keyboardLookSettings().customBorderEnabled());
        m_borderSwitch->sync();
    });
    return block;
}

// --- Dialog actions ---

void CustomKeyboardEditorPage::pickImage()
{
    const std::optional<QString> path = m_chooseImage();
    if (!path)
        return;
    // The picture goes to the keys selected now, whatever is selected once it is ready.
    const QSet<QString> keys = m_editor->selection();
    m_imports->async([this, path = *path, keys] {
        KeyLegendImageStore::PreparedPicture prepared = KeyLegendImageStore::preparePicture(path);
        // Dropped unrun if the page goes first.
        QMetaObject::invokeMethod(
            this,
            [this, prepared = std::move(prepared), keys] {
                const auto *png = std::get_if<QByteArray>(&prepared);
                m_editor->applyImport(png ? KeyLegendImageStore::storePicture(*png)
                                          : KeyLegendImageStore::ImportResult(
                                              std::get<KeyLegendImageStore::ImportError>(prepared)),
                    keys);
                refresh();
            },
            Qt::QueuedConnection);
    });
}

void CustomKeyboardEditorPage::finishImports()
{
    m_imports->flush();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void CustomKeyboardEditorPage::promptText()
{
    const auto &legends = m_state.keyboardLookSettings().customKeyLegends();
    const auto it = legends.constFind(m_editor->primary());
    const QString initial
        = it != legends.cend() && it->kind == KeyLegend::Kind::text ? it->value : QString();
    m_editor->applyTypedText(m_askForText(initial));
    refresh();
}

// --- Refresh ---

void CustomKeyboardEditorPage::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // Published values signal before they are stored: read them a turn later.
    QTimer::singleShot(0, this, [this] {
        m_refreshPending = false;
        refresh();
    });
}

void CustomKeyboardEditorPage::refreshNow()
{
    refresh();
}

void CustomKeyboardEditorPage::refresh()
{
    for (const auto &fn : m_refreshers)
        fn();
    update();
    for (QWidget *child : findChildren<QWidget *>())
        child->update();
}

// --- Host ---

CustomKeyboardEditorHost::CustomKeyboardEditorHost(
    AppState &state, PanelWindowSystem *windows, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_windows(windows)
{
    auto *column = editorColumn(this, 0);
    (void)column;
    // The mode is read a turn after its change signal, once it is stored.
    m_changes = m_state.objectWillChange.connect(
        [this] { QTimer::singleShot(0, this, [this] { sync(); }); });
    sync();
}

CustomKeyboardEditorHost::~CustomKeyboardEditorHost() = default;

void CustomKeyboardEditorHost::sync()
{
    const bool custom
        = m_state.keyboardLookSettings().keyboardColorMode() == KeyboardColorMode::custom;
    if (custom && !m_page) {
        m_page = new CustomKeyboardEditorPage(m_state, m_windows, this);
        layout()->addWidget(m_page);
        m_page->show();
    } else if (!custom && m_page) {
        delete m_page;
        m_page = nullptr;
    }
    setVisible(custom);
}

} // namespace fingora
