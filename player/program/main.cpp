// The magazine player (shipped as vrb/magzine.vrb, unpacked by a built magazine as
// temp1.exe). Started with an empty command line, it plays the "modal.swf" scene of its own
// folder in a window, with "icon.ico" of that folder as the window icon when there is one.
// An argument names another scene file (or a folder holding "modal.swf") to play;
// --full-screen starts in full screen.
#include "platform/ExecutablePath.h"
#include "platform/QuitOnTerminationSignal.h"
#include "player/program/StartupReport.h"
#include "player/view/MovieView.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>

namespace {

constexpr char kSceneName[] = "modal.swf";
constexpr char kIconName[] = "icon.ico";
constexpr char kFullScreenOption[] = "--full-screen";
constexpr QSize kPreferredSize(1280, 860);
constexpr QSize kMinimumSize(480, 360);
constexpr double kScreenShare = 0.88;

QString sceneToPlay(const QStringList &arguments)
{
    for (const QString &argument : arguments.mid(1)) {
        if (argument.startsWith(QLatin1String("--")))
            continue;
        return QFileInfo(argument).isDir() ? QDir(argument).filePath(kSceneName) : argument;
    }
    const auto folder = platform::executableFolder();
    return folder ? QDir(QString::fromStdString(*folder)).filePath(kSceneName) : QString();
}

QSize windowSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return kPreferredSize;
    const QSize room = screen->availableSize() * kScreenShare;
    return kPreferredSize.boundedTo(room).expandedTo(kMinimumSize);
}

} // namespace

int main(int argc, char *argv[])
{
    StartupReport::markMain();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quib player"));
    platform::QuitOnTerminationSignal quitOnSignal;

    const QString scene = sceneToPlay(QApplication::arguments());
    if (scene.isEmpty() || !QFileInfo(scene).isFile()) {
        QMessageBox::warning(
            nullptr, QStringLiteral("电子杂志"),
            QStringLiteral("找不到杂志的播放文件 %1，无法打开这本杂志。").arg(QDir::toNativeSeparators(scene)));
        return 1;
    }

    MovieView view;
    view.setWindowTitle(QStringLiteral("电子杂志"));
    const QString icon = QFileInfo(scene).dir().filePath(kIconName);
    if (QFileInfo(icon).isFile())
        view.setWindowIcon(QIcon(icon));
    view.setMinimumSize(kMinimumSize);
    view.resize(windowSize());
    view.Movie(scene);
    view.Play();
    view.Loop(true);

    if (QApplication::arguments().contains(QLatin1String(StartupReport::kOption)))
        new StartupReport(&view, &app); // owned by the application
    if (QApplication::arguments().contains(QLatin1String(kFullScreenOption)))
        view.showFullScreen();
    else
        view.show();
    view.setFocus(Qt::ActiveWindowFocusReason); // the keys turn the pages from the start
    return app.exec();
}
