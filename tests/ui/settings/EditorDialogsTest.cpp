// The keyboard editor's dialogs as the page opens them, offscreen: where no desktop chooser runs,
// the picture chooser is Qt's own, opened in the user's pictures folder and wide enough for
// every column and place, and our panels give way to it while it is open; the text prompt is
// drawn in the settings window's own look.

#include "ui/editor/EditorDialogs.h"
#include "model/keymodel/L10n.h"

#include "platform/fake/FakePanelWindowSystem.h"
#include <QLabel>
#include <QLineEdit>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QListView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace fingora;

namespace {

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_had(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

void writeFile(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300, 'x'));
}

} // namespace

TEST(EditorDialogs, PictureChooserOpensInThePicturesFolderWithNothingCut)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString pictures = home.filePath(QStringLiteral("Bilder"));
    ASSERT_TRUE(QDir().mkpath(pictures));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("config"))));
    {
        QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_PICTURES_DIR=\"" + pictures.toUtf8() + "\"\n");
    }
    writeFile(pictures + QStringLiteral("/a-rather-long-name-for-a-holiday-picture.png"));
    writeFile(pictures + QStringLiteral("/b.webp"));
    ScopedVariable config("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());

    FakePanelWindowSystem windows;
    bool yieldingWhileOpen = false;
    QString directory;
    QStringList cut;
    QRect frame;
    bool looked = false;
    // The chooser runs its own loop: it is read, then cancelled, from within it.
    std::function<void()> look = [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(20, look);
            return;
        }
        auto *tree = dialog->findChild<QTreeView *>();
        QAbstractItemModel *model = tree ? tree->model() : nullptr;
        const QModelIndex root = tree ? tree->rootIndex() : QModelIndex();
        if (!model || model->rowCount(root) < 2) {
            QTimer::singleShot(20, look); // the folder is still being read
            return;
        }
        QApplication::processEvents();
        yieldingWhileOpen = windows.yielding;
        directory = dialog->directory().absolutePath();
        frame = dialog->frameGeometry();
        const QFontMetrics fm(tree->font());
        for (int row = 0; row < model->rowCount(root); ++row) {
            for (int column = 0; column < 4; ++column) {
                const QModelIndex index = model->index(row, column, root);
                const QString text = index.data().toString();
                const int icon = column == 0 ? tree->iconSize().width() + 4 : 0;
                if (tree->visualRect(index).width() < fm.horizontalAdvance(text) + icon)
                    cut << text;
            }
        }
        if (auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"))) {
            for (int row = 0; row < places->model()->rowCount(); ++row) {
                const QModelIndex index = places->model()->index(row, 0);
                const int icon = places->iconSize().width() + 4;
                const QString text = index.data().toString();
                if (places->visualRect(index).width() < fm.horizontalAdvance(text) + icon)
                    cut << text;
            }
        }
        looked = true;
        dialog->reject();
    };
    QTimer::singleShot(0, look);
    EXPECT_FALSE(EditorDialogs::chooseImage(nullptr, &windows).has_value());
    ASSERT_TRUE(looked);
    // A chooser of the desktop's is another program's window: our panels stay under it.
    EXPECT_TRUE(yieldingWhileOpen);
    EXPECT_FALSE(windows.yielding) << "back on top once it closed";
    EXPECT_EQ(directory, QDir(pictures).absolutePath());
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.width() << "x" << frame.height();
}

// In German, the prompt's texts stand on one line each, on the settings window's dark panel,
// with a margin on every side; what is typed comes back trimmed.
TEST(EditorDialogs, TextPromptIsDrawnInTheProgramsOwnLook)
{
    L10nEnvironment env;
    env.preferredLanguages = [] { return QStringList {QStringLiteral("de")}; };
    std::unique_ptr<L10n> previous = L10n::installShared(L10n::create(env));
    L10n::shared().apply(AppLanguage::de);

    QImage picture;
    QList<QRect> parts;
    QList<int> labelLines;
    QSize size;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        QApplication::processEvents();
        size = dialog->size();
        picture = dialog->grab().toImage();
        for (QWidget *w : dialog->findChildren<QWidget *>()) {
            if (w->isVisible() && w->parentWidget() == dialog)
                parts << w->geometry();
        }
        for (QLabel *l : dialog->findChildren<QLabel *>())
            labelLines << int(
                std::lround(double(l->height()) / QFontMetrics(l->font()).lineSpacing()));
        auto *field = dialog->findChild<QLineEdit *>();
        if (field)
            field->setText(QStringLiteral("  GO  "));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(field ? static_cast<QWidget *>(field) : dialog, &enter);
    });
    const auto typed = EditorDialogs::askForText(QString(), nullptr, nullptr);
    L10n::installShared(std::move(previous));

    EXPECT_EQ(typed, std::optional<QString>(QStringLiteral("GO")));
    ASSERT_FALSE(picture.isNull());
    // The panel's dark grey where nothing is drawn, not a light default dialog.
    const QColor corner = picture.pixelColor(4, 4);
    EXPECT_LT(corner.lightnessF(), 0.25) << corner.name().toStdString();
    ASSERT_EQ(labelLines.size(), 2) << "a title and its explanation";
    for (int lines : labelLines)
        EXPECT_EQ(lines, 1) << "no label wraps";
    ASSERT_FALSE(parts.isEmpty());
    for (const QRect &r : parts) {
        EXPECT_GE(r.left(), 12);
        EXPECT_LE(r.right(), size.width() - 1 - 12) << "a margin on the right too";
        EXPECT_LE(r.bottom(), size.height() - 1 - 8);
    }
}
