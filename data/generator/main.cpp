// Writes the generated part of the program folder: Workspace folders, default pictures,
// the default icon and the filler file. Usage: quib-datagen PROGRAM_FOLDER
#include "IconWriter.h"
#include "PlaceholderPictures.h"

#include "authoring/workspace/FileNames.h"
#include "authoring/workspace/Workspace.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

// One quality setting is used for every JPEG written below.
constexpr int kJpegQuality = 90;

bool writeBytes(const std::string &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed
    // write leaves no partial file.
    QSaveFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

bool writePicture(const std::string &path, const QImage &image)
{
    return image.save(QString::fromStdString(path), "JPG", kJpegQuality);
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object comes before the argument check because QPainter needs it for font
    // and text rendering.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quib-datagen PROGRAM_FOLDER\n");
        // Exit code 2 means misuse; 1 below means a failed write.
        return 2;
    }
    const Workspace workspace(argv[1]);
    // Each step is written as call && ok, so the call still runs after an earlier failure and
    // every file gets attempted.
    bool ok = workspace.createMissingFolders();

    ok = writePicture(workspace.path(names::DefaultCover),
                      PlaceholderPicture(350, 525, QColor(0x2f, 0x6f, 0xb3), QColor(0x12, 0x2c, 0x4a), "quib"))
         && ok;
    ok = writePicture(workspace.path(names::DefaultBackCover),
                      PlaceholderPicture(350, 525, QColor(0x12, 0x2c, 0x4a), QColor(0x2f, 0x6f, 0xb3), QString()))
         && ok;
    ok = writePicture(workspace.path(names::DefaultPage),
                      PlaceholderPicture(350, 525, QColor(0xfa, 0xfa, 0xf7), QColor(0xe8, 0xe6, 0xdf), QString()))
         && ok;
    ok = writePicture(workspace.path(names::DefaultBackground),
                      PlaceholderPicture(1024, 768, QColor(0x3a, 0x3f, 0x47), QColor(0x1b, 0x1e, 0x23), QString()))
         && ok;
    // The icon is the 4286-byte single-image file for the 32 x 32 picture.
    ok = writeBytes(workspace.path(names::DefaultIcon), WriteSingleImageIcon(DefaultIconImage())) && ok;
    ok = writeBytes(workspace.path(names::Filler), "quib player filler\r\n") && ok;

    if (!ok)
        std::fprintf(stderr, "quib-datagen: could not write the data tree into %s\n", argv[1]);
    // Exits with 0 only if the folder creation and all six writes succeeded.
    return ok ? 0 : 1;
}
