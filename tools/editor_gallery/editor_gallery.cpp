// Renders the custom keyboard editor to PNG files so a person can look at it:
//
//   editor_gallery --out DIR [--language en,nb] [--form ansi,iso,jis]
//
// For each language: the editor page in each legend tab with a selection (one key, a finger,
// the letters, all keys), the page with a refused picture and with the border and frame rows
// open, each template's thumbnail large and at its tile size; for each form the small keyboard;
// and the overlay keyboard wearing the design in both keyboard themes.

#include "model/app/AppState.h"
#include "model/editor/CustomDesignEditor.h"
#include "model/editor/EditorKeyLayout.h"
#include "model/keymodel/KeyLegendImageStore.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/DisplayModeInput.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/GeneralSettings.h"
#include "platform/fake/FakeClipboard.h"
#include "platform/fake/FakeKeyboardLayoutSource.h"
#include "platform/fake/FakeSystemPermissions.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/ports/MemorySettingsStore.h"
#include "runtime/VirtualScheduler.h"
#include "ui/editor/EditorControls.h"
#include "ui/editor/EditorKeyboard.h"
#include "ui/renderer/DisplayModeWidgets.h"
#include "ui/renderer/MacKeyboardWidget.h"
#include "ui/settings/CustomKeyboardEditorPage.h"
#include "ui/settings/SettingsStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

using namespace fingora;

namespace {

// Lets layouts run and short animations (the switch's knob) reach their end.
void settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool savePicture(const QImage &image, const QString &path)
{
    if (!image.save(path)) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return false;
    }
    QTextStream(stdout) << path << "\n";
    return true;
}

// The page on the settings panel's grey, as wide as the panel's column.
QImage pagePicture(CustomKeyboardEditorPage &page)
{
    page.refreshNow();
    settle();
    // As the settings column lays it out: as tall as its wrapped texts need at that width.
    const int width = 520;
    page.resize(width, 2000);
    settle();
    page.resize(width, std::max(page.heightForWidth(width), page.layout()->minimumSize().height()));
    settle();
    QImage image(page.size() + QSize(40, 40), QImage::Format_ARGB32_Premultiplied);
    image.fill(SettingsStyle::grey(SettingsStyle::panelGrey));
    QPainter p(&image);
    page.render(&p, QPoint(20, 20), QRegion(), QWidget::DrawChildren);
    return image;
}

struct World {
    VirtualScheduler clock;
    MemorySettingsStore store;
    FakeSystemPermissions permissions;
    FakeClipboard clipboard;
    FakeAppearance appearance;
    FakeKeyboardLayoutSource layout;
    std::unique_ptr<AppState> state;

    World()
    {
        state = std::make_unique<AppState>(
            AppState::Services {store, clock, permissions, clipboard, appearance, layout});
        state->loadSettings();
        state->keyboardLookSettings().keyboardColorMode = KeyboardColorMode::custom;
    }
};

// A small picture to import: a round orange sticker with a white star on a clear ground.
QString stickerFile(const QString &folder)
{
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(238, 106, 53));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(8, 8, 80, 80));
    p.setBrush(Qt::white);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 14 : 32;
        const double a = M_PI / 5 * i - M_PI / 2;
        star << QPointF(48 + r * std::cos(a), 48 + r * std::sin(a));
    }
    p.drawPolygon(star);
    p.end();
    const QString path = folder + QStringLiteral("/sticker.png");
    image.save(path);
    return path;
}

void click(QWidget *button)
{
    if (auto *b = dynamic_cast<QAbstractButton *>(button))
        b->click();
    settle();
}

int pageShots(const QString &out, const QString &language, const QString &pictures)
{
    World world;
    world.state->generalSettings().appLanguage = *AppLanguage::fromRaw(language);
    L10n::shared().apply(*AppLanguage::fromRaw(language));
    world.state->keyboardLookSettings().keyboardFormOverride = 2; // iso
    int written = 0;
    const auto shot = [&](CustomKeyboardEditorPage &page, const QString &name) {
        written += savePicture(pagePicture(page),
            out + QStringLiteral("/%1-editor-%2.png").arg(language, name));
    };

    CustomKeyboardEditorPage page(*world.state);
    page.setImageChooser([&] { return std::optional<QString>(stickerFile(pictures)); });
    page.setTextPrompt([](const QString &) { return std::optional<QString>(QStringLiteral("GO")); });
    page.show();
    click(page.templateTile(CustomKeyboardTemplate::fingora));
    shot(page, QStringLiteral("fingora-logo-return"));

    // Standard: a finger's keys.
    page.editor().tap(QStringLiteral("F"), false);
    page.editor().selectFinger();
    click(page.tabChip(LegendTab::standard));
    shot(page, QStringLiteral("standard-finger"));

    // Icons: three keys with a symbol, resized and coloured.
    page.editor().tap(QStringLiteral("Q"), false);
    page.editor().tap(QStringLiteral("W"), true);
    page.editor().tap(QStringLiteral("E"), true);
    click(page.tabChip(LegendTab::icon));
    page.editor().setLegend(KeyLegend {KeyLegend::Kind::symbol, QStringLiteral("heart.fill"), 1.0, std::nullopt});
    page.editor().updateLegends([](KeyLegend &l) {
        l.scale = 1.3;
        l.colorHex = QStringLiteral("#EE6A35");
    });
    shot(page, QStringLiteral("icon-three-keys"));

    // Emoji on the letters.
    page.editor().selectLetters();
    click(page.tabChip(LegendTab::emoji));
    page.editor().setLegend(KeyLegend {KeyLegend::Kind::text, QStringLiteral("🚀"), 1.0, std::nullopt});
    page.editor().applyColor(QStringLiteral("#1C1B1F"));
    shot(page, QStringLiteral("emoji-letters"));

    // Text on the space bar.
    page.editor().tap(QStringLiteral("SPACE"), false);
    click(page.tabChip(LegendTab::text));
    click(page.textButton());
    shot(page, QStringLiteral("text-space"));

    // A picture on Return, then a refused one.
    page.editor().tap(QStringLiteral("RETURN"), false);
    click(page.tabChip(LegendTab::image));
    click(page.imageButton());
    shot(page, QStringLiteral("image-return"));
    const QString bad = pictures + QStringLiteral("/notes.png");
    QFile file(bad);
    if (file.open(QIODevice::WriteOnly))
        file.write("not a picture");
    file.close();
    page.setImageChooser([bad] { return std::optional<QString>(bad); });
    click(page.imageButton());
    shot(page, QStringLiteral("image-refused"));

    // Every key, a template undone later, the border on with its colour row, a flat look
    // without the frame row.
    page.editor().selectAll();
    click(page.tabChip(LegendTab::logo));
    world.state->keyboardLookSettings().customBorderEnabled = true;
    world.state->keyboardLookSettings().keyboardLook = KeyboardLook::flat;
    click(page.templateTile(CustomKeyboardTemplate::midnight));
    world.state->keyboardLookSettings().customBorderEnabled = true;
    world.state->keyboardLookSettings().keyboardFormOverride = 3;
    world.state->overlaySettings().showFunctionRow = true;
    settle();
    shot(page, QStringLiteral("midnight-jis-border"));
    return written;
}

int thumbnailShots(const QString &out)
{
    int written = 0;
    for (CustomKeyboardTemplate t : CustomKeyboardTemplates::allCases) {
        for (const QSize size : {QSize(112, 34), QSize(330, 100)}) {
            QImage image(size + QSize(16, 16), QImage::Format_ARGB32_Premultiplied);
            image.fill(SettingsStyle::grey(SettingsStyle::panelGrey));
            QPainter p(&image);
            TemplateThumbnail::paint(p, QRectF(QPointF(8, 8), size), t);
            p.end();
            written += savePicture(image,
                out + QStringLiteral("/thumbnail-%1-%2.png")
                          .arg(CustomKeyboardTemplates::rawValue(t))
                          .arg(size.height()));
        }
    }
    return written;
}

int overlayShots(const QString &out, const QString &pictures)
{
    int written = 0;
    for (const char *theme : {"dark", "light"}) {
        for (KeyboardLook look : {KeyboardLook::raised3D, KeyboardLook::flat}) {
            World world;
            world.state->keyboardLookSettings().keyboardThemeMode
                = QLatin1String(theme) == QLatin1String("light") ? 2 : 1;
            world.state->keyboardLookSettings().keyboardLook = look;
            world.state->keyboardLookSettings().keyboardFormOverride = 2;
            CustomDesignEditor editor(*world.state);
            const EditorKeyLayout layout = EditorKeyLayout::fromSettings(*world.state);
            editor.setGridKeys(layout.allKeys(), layout.letterKeys());
            editor.applyTemplate(CustomKeyboardTemplate::fingora);
            editor.tap(QStringLiteral("ESCAPE"), false);
            editor.tap(QStringLiteral("A"), false);
            editor.setLegend(KeyLegend {KeyLegend::Kind::text, QStringLiteral("❤️"), 1.0, std::nullopt});
            editor.tap(QStringLiteral("J"), false);
            editor.setLegend(KeyLegend {KeyLegend::Kind::symbol, QStringLiteral("star.fill"), 1.0, QStringLiteral("#EE6A35")});
            // A key the colours-only keyboard shows.
            editor.tap(QStringLiteral("L"), false);
            editor.applyImport(KeyLegendImageStore::importImage(stickerFile(pictures)));
            editor.applyColor(QStringLiteral("#3E9BE0"));
            world.state->keyboardLookSettings().customBorderEnabled = true;
            world.state->keyboardLookSettings().customBorderColor = Color(0.55, 0.53, 0.49, 1);

            DisplayModeWidget widget(world.clock);
            widget.setMode(DisplayMode::colorsOnly);
            if (auto *keyboard = widget.keyboard())
                keyboard->setAnimationsEnabled(false);
            widget.setInput(DisplayModeInput::from(*world.state, world.layout));
            widget.adjustSize();
            widget.resize(widget.sizeHint());
            QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            widget.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
            p.end();
            written += savePicture(image,
                out + QStringLiteral("/overlay-custom-%1-%2.png")
                          .arg(QLatin1String(theme),
                              look == KeyboardLook::flat ? QStringLiteral("flat") : QStringLiteral("raised")));
        }
    }
    return written;
}

int keyboardShots(const QString &out)
{
    int written = 0;
    for (KeyboardForm form : KeyboardForms::allCases) {
        World world;
        world.state->keyboardLookSettings().keyboardFormOverride
            = KeyboardForms::rawValue(form) + 1;
        world.state->overlaySettings().showFunctionRow = form != KeyboardForm::ansi;
        world.state->keyboardLookSettings().applyCustomTemplate(CustomKeyboardTemplate::fingers);
        EditorMiniKeyboard keyboard(*world.state,
            [&] { return EditorKeyLayout::fromSettings(*world.state); },
            [] { return QSet<QString> {QStringLiteral("RETURN"), QStringLiteral("F")}; },
            [](const QString &, bool) {});
        keyboard.resize(600, keyboard.heightForWidth(600));
        QImage image(keyboard.size() + QSize(20, 20), QImage::Format_ARGB32_Premultiplied);
        image.fill(SettingsStyle::grey(SettingsStyle::panelGrey));
        QPainter p(&image);
        keyboard.render(&p, QPoint(10, 10), QRegion(), QWidget::DrawChildren);
        p.end();
        written += savePicture(image,
            out + QStringLiteral("/mini-keyboard-%1.png").arg(KeyboardForms::caseName(form)));
    }
    return written;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"out", "Folder for the PNG files.", "dir"});
    parser.addOption({"language", "Interface languages (en, nb).", "list", "en,nb"});
    parser.process(app);
    const QString out = parser.value("out");
    if (out.isEmpty() || !QDir().mkpath(out)) {
        QTextStream(stderr) << "--out DIR is required\n";
        return 2;
    }
    // Imported pictures go to a folder of their own, not the user's.
    QTemporaryDir pictures;
    KeyLegendImageStore::overrideDirectory(pictures.path() + QStringLiteral("/KeyImages"));
    int written = 0;
    for (const QString &language : parser.value("language").split(',', Qt::SkipEmptyParts)) {
        if (!AppLanguage::fromRaw(language)) {
            QTextStream(stderr) << "unknown language: " << language << "\n";
            return 2;
        }
        written += pageShots(out, language, pictures.path());
    }
    L10n::shared().apply(AppLanguage::en);
    written += thumbnailShots(out);
    written += keyboardShots(out);
    written += overlayShots(out, pictures.path());
    QTextStream(stderr) << written << " images\n";
    return 0;
}
