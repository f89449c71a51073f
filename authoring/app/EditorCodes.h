#pragma once

// The private messages, command ids and keys the editor answers. The numbers are those the
// windows, menus and dialogs send.

enum EditorMessage : int {
    BeginEditingMessage = 0x600,
    InsertCoverMessage = 0x601,
    InsertBackCoverMessage = 0x602,
    ShowCoverMessage = 0x603,
    ShowBackCoverMessage = 0x604,
    InsertMusicMessage = 0x605,
    InsertBackgroundMessage = 0x606,
    ReplacePageMessage = 0x607,
    BuildDialogMessage = 0x608,
    DefaultIconMessage = 0x609,
    ChooseIconMessage = 0x610,
    BuildMessage = 0x611,
    ChooseOutputMessage = 0x612,
    InsertPagesMessage = 0x613,
    OutputChosenMessage = 0x614,  // sent to the build dialog
    CloseBuildDialogMessage = 0x615, // sent to the build dialog
    NextPageMessage = 0x616,
    PreviousPageMessage = 0x617,
    PreviewMessage = 0x618,
    SaveMessage = 0x619,
    FinishTextMessage = 0x620,
    HidePanelMessage = 0x621,
    SaveThenExitMessage = 0x622,
    SaveThenNewMessage = 0x623,
    SaveThenOpenMessage = 0x624,
    ExitWithoutSavingMessage = 0x625,
    NewWithoutSavingMessage = 0x626,
    OpenWithoutSavingMessage = 0x627,
    InsertTextMessage = 0x628,
    HelpMessage = 0x630,
};

enum EditorCommand : int {
    NewCommand = 32771,
    OpenCommand = 32772,
    PreviewCommand = 32773,
    SaveCommand = 32774,
    UploadCommand = 32775,
    BuildCommand = 32776,
    ExitCommand = 32777,
    InsertCoverCommand = 32778,
    InsertBackCoverCommand = 32779,
    ContentsCommand = 32780,
    InsertPagesCommand = 32781,
    InsertTextCommand = 32782,
    DeletePageCommand = 32783,
    ReplacePageCommand = 32784,
    InsertMusicCommand = 32785,
    InsertBackgroundCommand = 32786,
    ForumCommand = 32787,
    MaterialsCommand = 32788,
    HomeCommand = 32789,
    ShowPanelCommand = 32790,
    HelpCommand = 32791,
    AboutCommand = 32792,
    HiddenButtonCommand = 1006,
    UpdaterCloseCommand = 328,
    SystemAboutCommand = 16,
};

enum class EditorKey { Enter, Escape, F, E, W, H, Y, Other };

// The three ways the save question is asked; each answer arrives as its own message.
enum class ConfirmMode { Exit = 0, New = 1, Open = 2 };
