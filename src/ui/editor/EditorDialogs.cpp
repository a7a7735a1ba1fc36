#include "ui/editor/EditorDialogs.h"

#include "model/editor/LegendPresets.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/editor/EditorControls.h"
#include "ui/kit/FontRoles.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fingora {

namespace {

// Shows the dialog above the panels and runs it; true when accepted. The dialog is a window
// the manager handles (it frames it and gives it the focus), so it is kept on top in that mode,
// and its level sends the panels that bypass the manager under its frame.
bool runOnTop(QDialog &dialog, PanelWindowSystem *windows)
{
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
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

std::optional<QString> EditorDialogs::chooseImage(QWidget *parent, PanelWindowSystem *windows)
{
    QFileDialog dialog(parent, EditorStyle::text("kbedit.image.button"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(pictureFilter());
    // Qt's own dialog, so it can be stacked above the panels like every other window of ours.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!runOnTop(dialog, windows) || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> EditorDialogs::askForText(
    const QString &initial, QWidget *parent, PanelWindowSystem *windows)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(EditorStyle::text("kbedit.text.title"));
    auto *column = new QVBoxLayout(&dialog);
    auto *title = new QLabel(EditorStyle::text("kbedit.text.title"), &dialog);
    title->setFont(FontRoles::font(FontRoles::Role::system, 13, FontWeight::bold));
    auto *info = new QLabel(EditorStyle::text("kbedit.text.info"), &dialog);
    info->setWordWrap(true);
    auto *field = new QLineEdit(initial, &dialog);
    field->setPlaceholderText(QStringLiteral("GO ★"));
    field->setFont(FontRoles::font(FontRoles::Role::system, 15));
    field->setFixedSize(240, 24);
    auto *buttons = new QDialogButtonBox(&dialog);
    QPushButton *apply = buttons->addButton(EditorStyle::text("kbedit.apply"), QDialogButtonBox::AcceptRole);
    buttons->addButton(EditorStyle::text("common.cancel"), QDialogButtonBox::RejectRole);
    apply->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(title);
    column->addWidget(info);
    column->addWidget(field);
    column->addWidget(buttons);
    field->setFocus();
    if (!runOnTop(dialog, windows))
        return std::nullopt;
    return LegendPresets::cleanTypedText(field->text());
}

} // namespace fingora
