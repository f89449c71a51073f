/*
 * Decides from its own executable whether this run plays a bound magazine or runs the editor; the
 * updater is started in both cases. In editor mode it ties the Editor, MainWindow and QtPerson
 * together, copies the command-line project into the session before initialise, and listens for
 * the updater's hand-over before entering the event loop.
 */
#include "authoring/app/Editor.h"
#include "authoring/app/HandOverServer.h"
#include "authoring/app/MainWindow.h"
#include "authoring/app/QtPerson.h"
#include "authoring/app/Startup.h"
#include "authoring/app/StartupArguments.h"
#include "authoring/packaging/MagazineMode.h"
#include "platform/Paths.h"
#include "platform/QuitOnTerminationSignal.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QMessageBox>

namespace {

Editor::WebAddresses webAddresses(const std::string &programFolder)
{
    const platform::Settings settings(QString::fromStdString(programFolder));
    return {settings.value("web", "forum").toStdString(), settings.value("web", "materials").toStdString(),
            settings.value("web", "home").toStdString()};
}

} // namespace

int main(int argc, char *argv[])
{
    // Without an explicit platform Qt is told to use xcb.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    platform::QuitOnTerminationSignal quitOnSignal;

    const ProjectArgument project = ParseProjectArgument(std::vector<std::string>(argv + 1, argv + argc));

    const StartupPlan plan = PlanOwnStartup();
    if (plan.mode == StartMode::PathUnreadable) {
        QMessageBox::information(nullptr, QString(), QString::fromLatin1(UnreadablePathMessage));
        return 0;
    }
    const std::string programFolder = platform::parentFolder(plan.modulePath);
    StartUpdater(programFolder);
    if (plan.mode == StartMode::Magazine) {
        return PlayBoundMagazine(plan.modulePath, plan.authoringLength,
                                 [](const std::string &caption, const std::string &text) {
                                     QMessageBox::information(nullptr, QString::fromStdString(caption),
                                                              QString::fromStdString(text));
                                 });
    }

    // person must exist before the Editor that uses it, and the window after the Editor it
    // renders; the person gets the window as parent only once it exists.
    QtPerson person;
    Editor editor(plan.modulePath, person, webAddresses(programFolder));
    MainWindow window(editor);
    person.setParent(&window);
    person.setSendMessage([&editor](int message, const std::string &text) { editor.onMessage(message, text); });
    editor.session().state().openAtStart = project.openAtStart;
    editor.session().state().openProjectPath = project.openProjectPath;
    editor.initialise();
    window.show();
    // The first render follows show(), so the side panel, which needs isVisible(), can appear.
    window.render();
    if (project.shouldOpen())
        editor.openAtStart();

    // The updater's command 328: the window closes without asking and the program ends.
    HandOverServer handOver([&] {
        // Closes through the updater's close command, then stops the event loop so main can
        // finish.
        editor.onCommand(UpdaterCloseCommand);
        QCoreApplication::quit();
    });
    handOver.listen();

    const int status = app.exec();
    // Runs after the event loop returns, including after the hand-over.
    editor.destroyed();
    return status;
}
