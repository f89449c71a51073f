#include "authoring/app/HandOverServer.h"
#include "authoring/app/PlaceholderWindow.h"
#include "authoring/app/Startup.h"
#include "authoring/app/StartupArguments.h"
#include "authoring/packaging/MagazineMode.h"
#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/MagazineSession.h"
#include "platform/Paths.h"
#include "platform/QuitOnTerminationSignal.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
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
    StartUpdater(platform::parentFolder(plan.modulePath));
    if (plan.mode == StartMode::Magazine) {
        PlayBoundMagazine(plan.modulePath, plan.authoringLength);
        return 0;
    }

    PlaceholderWindow window;
    MagazineSession session(plan.modulePath, window);
    session.state().openAtStart = project.openAtStart;
    session.state().openProjectPath = project.openProjectPath;
    session.initialise();
    window.showWelcomeMovie(session.workspace().path(names::WelcomeMovie));
    window.show();

    // The updater's command 328: clean up, close the main window, and the program ends.
    HandOverServer handOver([&] {
        session.destroyCleanUp();
        window.close();
        QCoreApplication::quit();
    });
    handOver.listen();

    const int status = app.exec();
    if (!handOver.handedOver())
        session.destroyCleanUp();
    return status;
}
