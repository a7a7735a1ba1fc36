#include "ui/editor/EditorDialogs.h"

#include "model/editor/LegendPresets.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/editor/EditorControls.h"
#include "ui/settings/KitDialog.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImageReader>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QTreeView>

#include <algorithm>
#include <functional>

namespace fingora {

namespace {

// Shows the dialog above the panels and runs it; true when accepted. The dialog is a window
// the manager handles (it frames it and gives it the focus), so it is kept on top in that mode,
// and its level sends the panels that bypass the manager under its frame.
bool runOnTop(QDialog &dialog, PanelWindowSystem *windows, const std::function<void()> &shown = {})
{
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    if (shown)
        shown();
    if (windows) {
        windows->setStackingLevel(dialog.winId(), EditorDialogs::stackingLevel);
        windows->keepOnTop(dialog.winId(), false);
    }
    dialog.raise();
    dialog.activateWindow();
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (windows)
        windows->release(dialog.winId());
    return accepted;
}

} // namespace

QString EditorDialogs::pictureFilter()
{
    // Only what an image reader of this installation can open: a file offered here and then
    // refused would look like a fault of the picture. (A PDF no reader opens; HEIC only with the
    // reader plug-in that some systems add.)
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    QStringList patterns;
    for (const char *format : {"png", "jpg", "jpeg", "svg", "heic", "heif", "gif", "tif", "tiff", "webp"}) {
        if (readable.contains(QByteArray(format)))
            patterns << QStringLiteral("*.") + QLatin1String(format);
    }
    return QStringLiteral("%1 (%2)").arg(EditorStyle::text("kbedit.symbol.image"), patterns.join(QLatin1Char(' ')));
}

// Qt's own chooser opens in a size that cuts its size, type and date columns to "…" and its
// places to half a name: the columns take the width their texts need, the name column the rest
// of a window wide enough for all of them, within the screen.
void EditorDialogs::fitPictureChooser(QFileDialog &dialog, QWidget *near)
{
    auto *tree = dialog.findChild<QTreeView *>();
    if (!tree)
        return; // the desktop's chooser sizes itself
    const QFontMetrics fm(tree->font());
    const QLocale locale = QLocale::system();
    QMimeDatabase mimes;
    QStringList types {mimes.mimeTypeForName(QStringLiteral("inode/directory")).comment()};
    for (const char *suffix : {"png", "jpg", "svg", "gif", "tiff", "webp"})
        types << mimes
                     .mimeTypeForFile(QStringLiteral("a.") + QLatin1String(suffix),
                         QMimeDatabase::MatchExtension)
                     .comment();
    // What the columns show at their widest: a size, a type, a date.
    const QList<QStringList> samples {
        {locale.formattedDataSize(999 * 1024 * 1024), QStringLiteral("1023 bytes")}, types,
        {locale.toString(QDateTime(QDate(2024, 12, 28), QTime(23, 59, 59)), QLocale::ShortFormat)}};
    QHeaderView *header = tree->header();
    int columns = 0;
    for (int i = 1; i < header->count() && i <= samples.size(); ++i) {
        int width = header->sectionSizeHint(i);
        for (const QString &text : samples.at(i - 1))
            width = std::max(width, fm.horizontalAdvance(text) + 3 * fm.averageCharWidth());
        header->setSectionResizeMode(i, QHeaderView::ResizeToContents);
        header->resizeSection(i, width);
        columns += width;
    }
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    // The places beside the list show their names whole.
    int places = 0;
    if (auto *sidebar = dialog.findChild<QListView *>(QStringLiteral("sidebar"))) {
        for (int row = 0; sidebar->model() && row < sidebar->model()->rowCount(); ++row)
            places = std::max(
                places, fm.horizontalAdvance(sidebar->model()->index(row, 0).data().toString()));
        places += sidebar->iconSize().width() + 4 * fm.averageCharWidth();
        if (auto *splitter = dialog.findChild<QSplitter *>(QStringLiteral("splitter")))
            splitter->setSizes({places, columns + 360});
    }
    const int margins = 6 * fm.averageCharWidth();
    QSize size = dialog.sizeHint().expandedTo(QSize(places + columns + 360 + margins, 480));
    const QScreen *screen = near ? near->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    if (screen)
        size = size.boundedTo(area.size() - QSize(32, 64));
    dialog.resize(size);
    if (screen) {
        QRect frame(QPoint(), size);
        frame.moveCenter(near ? near->window()->geometry().center() : area.center());
        frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
        frame.moveTop(std::clamp(frame.top(), area.top() + 32, area.bottom() + 1 - frame.height()));
        dialog.move(frame.topLeft());
    }
}

QRect EditorDialogs::desktopChooserBounds(QWidget *near)
{
    const QScreen *screen = near ? near->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    QRect bounds(QPoint(), area.size() * 3 / 4);
    bounds.moveCenter(area.center());
    // A screen's top left corner is the same in both; its sizes scale by its ratio.
    const double ratio = screen->devicePixelRatio();
    const QPoint origin = screen->geometry().topLeft();
    return QRect(origin + (bounds.topLeft() - origin) * ratio, bounds.size() * ratio);
}

QString EditorDialogs::picturesFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

std::optional<QString> EditorDialogs::chooseImage(QWidget *parent, PanelWindowSystem *windows)
{
    // The desktop's chooser where it has one (the portal's, through the platform theme), else
    // Qt's own, made as large as its columns need.
    QFileDialog dialog(parent, EditorStyle::text("kbedit.image.button"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(pictureFilter());
    dialog.setDirectory(picturesFolder());
    // A chooser of another program is not ours to stack: our panels let it stay in front; nor
    // does it size itself to the screen.
    if (windows) {
        windows->yieldToOtherWindows(true);
        windows->fitWindowsOpenedForUs(desktopChooserBounds(parent));
    }
    const bool accepted = runOnTop(dialog, windows, [&dialog, parent] {
        // Shown by the desktop, the dialog itself stays off the screen.
        if (!dialog.testAttribute(Qt::WA_DontShowOnScreen))
            fitPictureChooser(dialog, parent);
    });
    if (windows) {
        windows->fitWindowsOpenedForUs(std::nullopt);
        windows->yieldToOtherWindows(false);
    }
    if (!accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> EditorDialogs::askForText(
    const QString &initial, QWidget *parent, PanelWindowSystem *windows)
{
    KitDialog dialog(
        EditorStyle::text("kbedit.text.title"), EditorStyle::text("kbedit.text.info"), parent);
    QLineEdit *field = KitDialog::makeField(initial, 15);
    field->setObjectName(QStringLiteral("textPromptField"));
    field->setPlaceholderText(QStringLiteral("GO ★"));
    field->setMinimumWidth(260);
    dialog.addContent(field);
    dialog.addButton([] { return EditorStyle::text("common.cancel"); }, false);
    dialog.addButton([] { return EditorStyle::text("kbedit.apply"); }, true);
    field->setFocus();
    if (!runOnTop(dialog, windows))
        return std::nullopt;
    return LegendPresets::cleanTypedText(field->text());
}

} // namespace fingora
