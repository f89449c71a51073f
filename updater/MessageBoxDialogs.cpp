#include "updater/MessageBoxDialogs.h"

#include "updater/UpdaterTexts.h"

#include <QApplication>
#include <QMessageBox>

namespace {

const QString kCaption = QStringLiteral("quibUpdate");

// Somewhere a person can see and answer a box.
bool displayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.startsWith("offscreen") || platform.startsWith("minimal"))
        return false;
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

MessageBoxDialogs::MessageBoxDialogs(int &argc, char **argv)
    : m_argc(argc)
    , m_argv(argv)
{ }

MessageBoxDialogs::~MessageBoxDialogs() = default;

bool MessageBoxDialogs::ensureApplication()
{
    if (m_application)
        return true;
    if (!displayAvailable())
        return false;
    // As the editor does: the X11 platform (XWayland on Wayland sessions) unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    m_application = std::make_unique<QApplication>(m_argc, m_argv);
    return true;
}

void MessageBoxDialogs::showLocalRecordOpenFailed()
{
    if (!ensureApplication())
        return;
    QMessageBox::warning(nullptr, kCaption, QString::fromUtf8(updatertexts::LocalRecordOpenFailed), QMessageBox::Ok);
}

bool MessageBoxDialogs::askToUpgrade()
{
    if (!ensureApplication())
        return false;
    const auto answer = QMessageBox::question(nullptr, kCaption, QString::fromUtf8(updatertexts::UpgradeQuestion),
                                              QMessageBox::Yes | QMessageBox::No);
    return answer == QMessageBox::Yes;
}
