// tool-message ICON CAPTION TEXT: the message box of the image tool, which links no Qt itself.
// ICON is "information" or "none". Started detached by the tool, only when a display is present.
#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 4)
        return 0;
    const auto icon = arguments.at(1) == QLatin1String("information") ? QMessageBox::Information : QMessageBox::NoIcon;
    QMessageBox box(icon, arguments.at(2), arguments.at(3), QMessageBox::Ok);
    box.exec();
    return 0;
}
