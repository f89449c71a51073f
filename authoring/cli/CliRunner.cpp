/*
 * Carries out a parsed command. Help, info and unpack are handled directly. Build, save and
 * build-project first check that every page is .jpg or .swf and that every input can be read, then
 * make all paths absolute. They then drive an Editor in a fresh CliWorkspace through its menu
 * commands and messages, with a CliPerson answering each dialog from its queues. Each step is
 * judged from the project state or from the person's queues and notices, and every failure goes
 * through fail. The returned value is the process exit code.
 */
#include "authoring/cli/CliRunner.h"

#include "authoring/app/Editor.h"
#include "authoring/cli/CliPerson.h"
#include "authoring/cli/CliWorkspace.h"
#include "authoring/cli/FileInfo.h"
#include "authoring/packaging/BinaryFile.h"
#include "authoring/packaging/BoundBundle.h"
#include "authoring/packaging/IconFile.h"
#include "authoring/packaging/IconPatcher.h"
#include "authoring/packaging/MagazineBuild.h"
#include "authoring/packaging/MagazineUnpacker.h"
#include "authoring/workspace/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/Paths.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace {

// Makes a path absolute against the current directory and normalises it, e.g. "pics/../a.jpg" run
// in /home/x becomes "/home/x/a.jpg". On error the path is returned unchanged.
std::string absolute(const std::string &path)
{
    std::error_code error;
    const auto made = std::filesystem::absolute(path, error);
    return error ? path : made.lexically_normal().string();
}

// The extension after the last ".", in lower case.
std::string extension(const std::string &path)
{
    // Looks only at the file name, so a dot in a folder name is ignored. A name without a dot
    // gives an empty extension.
    const std::string name = platform::fileName(path);
    const auto dot = name.rfind('.');
    std::string suffix = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return suffix;
}

// Every answer queued for the editor's dialogs becomes an absolute path. Empty optional paths stay
// empty, so they still mean "not given".
CliCommand withAbsolutePaths(CliCommand command)
{
    for (std::string *path :
         { &command.cover, &command.backCover, &command.music, &command.background, &command.icon, &command.output }) {
        if (!path->empty())
            *path = absolute(*path);
    }
    for (std::string &page : command.pages)
        page = absolute(page);
    for (std::string &operand : command.operands)
        operand = absolute(operand);
    return command;
}

} // namespace

CliRunner::CliRunner(std::string programFolder, std::ostream &out, std::ostream &err)
    : m_programFolder(std::move(programFolder))
    , m_out(out)
    , m_err(err)
{ }

int CliRunner::run(const CliCommand &command)
{
    // Help, info and unpack return here; every other kind goes on to build or save.
    switch (command.kind) {
    case CliCommand::Kind::Help:
        m_out << CliCommand::Usage;
        return Succeeded;
    case CliCommand::Kind::Info:
        return info(command);
    case CliCommand::Kind::Unpack:
        return unpack(command);
    default:
        break;
    }
    for (const std::string &page : command.pages) {
        // The extension is lower-cased, so "Page.JPG" passes. The check runs before any file is
        // read and yields BadArguments rather than Failed.
        if (extension(page) != "jpg" && extension(page) != "swf") {
            m_err << "quib-cli: page " << page << " is neither .jpg nor .swf\n";
            return BadArguments;
        }
    }
    // Unreadable inputs stop the run before any Workspace is made.
    if (!checkInputs(command))
        return Failed;
    return make(withAbsolutePaths(command));
}

// Prints the reason and, when a person is given, each notice and box it was shown, indented by two
// spaces, so the editor's own explanation follows. Always returns Failed.
int CliRunner::fail(const std::string &reason, const CliPerson *person)
{
    m_err << "quib-cli: " << reason << "\n";
    if (person) {
        for (const std::string &line : person->shown)
            m_err << "  " << line << "\n";
    }
    return Failed;
}

bool CliRunner::checkInputs(const CliCommand &command)
{
    // Gathers the pages, every optional file that was given and the operands. The output is left
    // out, since it need not exist yet.
    std::vector<std::string> inputs = command.pages;
    for (const std::string *path :
         { &command.cover, &command.backCover, &command.music, &command.background, &command.icon }) {
        if (!path->empty())
            inputs.push_back(*path);
    }
    inputs.insert(inputs.end(), command.operands.begin(), command.operands.end());
    for (const std::string &input : inputs) {
        // The first input for which platform::fileLength gives no usable answer is reported and
        // ends the check.
        if (!platform::fileLength(input)) {
            m_err << "quib-cli: cannot read " << input << "\n";
            return false;
        }
    }
    return true;
}

int CliRunner::make(const CliCommand &command)
{
    std::string error;
    // The Workspace lives until make returns, so its temporary folder goes away on every return
    // path, failed or not.
    auto workspace = CliWorkspace::create(m_programFolder, error);
    if (!workspace)
        return fail(error);
    CliPerson person;
    Editor editor(workspace->modulePath(), person, {});
    editor.initialise();
    ProjectState &state = editor.session().state();

    if (command.kind == CliCommand::Kind::BuildProject) {
        // OpenCommand takes its file from the queued answer. A savedFlag of 1 afterwards is read
        // as the project having been opened.
        person.openAnswers.push_back(command.operands[0]);
        editor.onCommand(OpenCommand);
        if (state.savedFlag != 1)
            return fail("cannot open the project " + command.operands[0], &person);
    }
    if (!takeIn(editor, person, command))
        return Failed;

    if (command.kind == CliCommand::Kind::Save) {
        person.saveAnswers.push_back(command.output);
        // The flag is cleared first, so only a save that sets it back to 1 counts. A project
        // opened by BuildProject already has the flag at 1.
        state.savedFlag = 0;
        editor.onCommand(SaveCommand);
        if (state.savedFlag != 1)
            return fail("the project was not saved", &person);
    } else {
        // The output name is checked before building, so a wrong name fails with its own reason
        // and not as a missing success notice.
        if (!MagazineBuild::validateOutputPath(command.output, person))
            return fail("the magazine must be written to a file ending in \"run\"", &person);
        editor.onMessage(BuildMessage, command.output);
        // The build reports success only through the notice it shows, so that notice is the test.
        if (!person.sawNotice(MagazineBuild::SuccessMessage))
            return fail("the magazine was not built", &person);
    }
    editor.destroyed();
    return Succeeded;
}

// Each file goes through the operation a person would use, and must have been taken.
bool CliRunner::takeIn(Editor &editor, CliPerson &person, const CliCommand &command)
{
    ProjectState &state = editor.session().state();
    // Cover and back cover share this helper. With no current picture the insert command adds one;
    // otherwise the picture is shown and then replaced. The file counts as taken once the editor
    // has used up the queued answer.
    auto picture = [&](const std::string &path, int showMessage, int insertCommand, const std::string &current) {
        person.openAnswers.push_back(path);
        if (current.empty()) {
            editor.onCommand(insertCommand);
        } else {
            editor.onMessage(showMessage); // a cover that exists is replaced where it is shown
            editor.onCommand(ReplacePageCommand);
        }
        if (person.openAnswers.empty())
            return true;
        fail("cannot take in " + path, &person);
        return false;
    };
    if (!command.cover.empty() && !picture(command.cover, ShowCoverMessage, InsertCoverCommand, state.coverPath))
        return false;
    if (!command.backCover.empty()
        && !picture(command.backCover, ShowBackCoverMessage, InsertBackCoverCommand, state.backCoverPath))
        return false;
    for (const std::string &page : command.pages) {
        if (!takeInPage(editor, person, page))
            return false;
    }
    if (!command.music.empty()) {
        person.openAnswers.push_back(command.music);
        editor.onCommand(InsertMusicCommand);
        // Music is taken when the flag is 1 and the queued answer was used up.
        if (state.musicFlag != 1 || !person.openAnswers.empty()) {
            fail("cannot take in the music " + command.music, &person);
            return false;
        }
    }
    if (!command.background.empty()) {
        person.openAnswers.push_back(command.background);
        editor.onCommand(InsertBackgroundCommand);
        // Background and icon are taken only when the state records exactly the absolute path that
        // was offered.
        if (state.backgroundPath != command.background) {
            fail("cannot take in the background " + command.background, &person);
            return false;
        }
    }
    if (!command.icon.empty()) {
        person.openAnswers.push_back(command.icon);
        editor.onMessage(ChooseIconMessage);
        if (state.iconPath != command.icon) {
            fail("cannot take in the icon " + command.icon, &person);
            return false;
        }
    }
    // The record of the contents list starts with the list number, so it goes first.
    if (command.listNum)
        editor.onContentsCommand("list_num", *command.listNum);
    if (command.contents)
        editor.onContentsCommand("info", *command.contents);
    return true;
}

// A page is appended: the last page is shown first, so the insertion puts the new page
// after it, as a person adding pages at the end would.
bool CliRunner::takeInPage(Editor &editor, CliPerson &person, const std::string &page)
{
    PageList &pages = editor.session().pages();
    // When pages already exist, the box is set to the next page number and Enter is pressed before
    // inserting, e.g. "4" with 3 pages. With no pages the insertion starts the list.
    const int before = pages.count();
    if (before > 0) {
        editor.setPageBoxText(std::to_string(before + 1));
        editor.onKey(EditorKey::Enter, false);
    }
    person.openManyAnswers.push_back({ page });
    editor.onCommand(InsertPagesCommand);
    // run has already limited pages to .jpg and .swf, so anything that is not .swf is a picture.
    const char kind = extension(page) == "swf" ? PageEntry::Movie : PageEntry::Picture;
    // The page is taken when the list grew by exactly one and the entry at before + 1 has the
    // expected kind.
    if (pages.count() != before + 1 || pages.at(before + 1).kind != kind) {
        fail("cannot take in the page " + page, &person);
        return false;
    }
    return true;
}

int CliRunner::info(const CliCommand &command)
{
    // The description is written as one line on standard output; a file that cannot be described
    // fails with its reason.
    const FileInfo::Description description = FileInfo::describe(command.operands[0]);
    if (!description.described)
        return fail(description.error);
    m_out << description.json << "\n";
    return Succeeded;
}

int CliRunner::unpack(const CliCommand &command)
{
    const std::string &magazine = command.operands[0];
    const std::string &folder = command.operands[1];
    BinaryFile file;
    if (!file.open(magazine, BinaryFile::Access::Read))
        return fail("cannot open " + magazine + ": " + file.errorText());
    // locate gives the length that read needs. No length means the file holds no bound bundle.
    const auto authoringLength = BoundBundle::locate(file);
    if (!authoringLength)
        return fail(magazine + " is no built magazine");
    const BoundBundle::Reading reading = BoundBundle::read(file, *authoringLength);
    if (!reading.bundle)
        return fail(magazine + " is a damaged magazine: its parts do not fit the file");
    // The folder is made before unpacking. The unpacker's message, when it has one, is added to
    // the failure reason.
    if (!platform::makeFolders(folder))
        return fail("cannot make the folder " + folder);
    const MagazineUnpacker::Unpacking unpacking = MagazineUnpacker::unpack(file, *reading.bundle, folder);
    if (!unpacking.complete)
        return fail("cannot write the files of " + magazine + " into " + folder
                    + (unpacking.message.empty() ? std::string() : ": " + unpacking.message));

    // The icon the magazine shows, as magazine mode hands it to the player.
    IconPatcher icon([](const std::string &) {});
    // The icon is best effort: when the resource or its image is not found, the command still
    // succeeds. The patcher's callback discards its messages.
    if (icon.openTarget(magazine, BinaryFile::Access::Read) && icon.locateIconResource()) {
        // Only image 0 is written, wrapped as a single-image icon file under the unpacked icon
        // name in the folder.
        if (const auto image = icon.imageBytes(0))
            platform::writeFileAtomically(platform::joinPath(folder, names::unpacked::Icon),
                                          IconFile::singleImageFile(*image), platform::Flush::Later);
    }
    return Succeeded;
}
